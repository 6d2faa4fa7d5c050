#pragma once

namespace engine {
class SceneObject;
}

namespace Effects {

// The scale shake a building gives when it is upgraded: castle, towers and factories share it.
class UpgradeShake {
 public:
  struct Settings {
    float duration = 0.2f;
    float strength = 1;
    int vibrato = 3;
    float randomness = 90;
    bool fadeOut = true;
  };

  // Stops the building's tweens and shakes its scale around its resting value. A shake still
  // running is completed first (back on its resting scale), so quick upgrades never leave the
  // building grown or shrunk; the building's own scale is kept (a body made at another scale
  // than 1 keeps it).
  static void Play(engine::SceneObject& building, const Settings& settings);
  static void Play(engine::SceneObject& building, float duration) {
    Settings settings;
    settings.duration = duration;
    Play(building, settings);
  }
};

}  // namespace Effects

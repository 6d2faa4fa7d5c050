#pragma once

#include "engine/tween/TweenHandle.h"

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

  // Shakes `building`'s scale around its present value. `running` is the caller's handle of its
  // last shake: a shake still running is completed first (back on its resting scale), so quick
  // upgrades never leave the building grown or shrunk. The new shake's handle is stored there.
  static void Play(engine::SceneObject& building, engine::TweenHandle& running,
                   const Settings& settings);
  static void Play(engine::SceneObject& building, engine::TweenHandle& running) {
    Play(building, running, Settings{});
  }
};

}  // namespace Effects

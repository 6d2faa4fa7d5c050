#pragma once

#include "engine/tween/TweenHandle.h"

namespace engine {
class SceneObject;
}

namespace Effects {

// The game's scale shake, fading out: a building's upgrade, a warehouse cell shown, a resource
// node struck. Its strength, vibrato and randomness live here; the length is the shaken thing's
// own `shakeTime`.
class ScaleShake {
 public:
  static constexpr float kStrength = 1;
  static constexpr int kVibrato = 3;
  static constexpr float kRandomness = 90;

  // A building's upgrade shake around its resting scale. A shake still running is completed
  // first (back on its resting scale), so quick upgrades never leave the building grown or
  // shrunk; the building's own scale is kept (a body made at another scale than 1 keeps it).
  static engine::TweenHandle Building(engine::SceneObject& building, float duration);
  // A piece that pops in or is struck: its tweens stop where they stand, its scale is set to 1
  // and it shakes from there.
  static engine::TweenHandle FromOne(engine::SceneObject& piece, float duration);
};

}  // namespace Effects

#pragma once

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"

namespace engine {
class SceneObject;
}

namespace Factory {

// The ring of a building's ground spot (a factory's take-off point, the market's trading spot):
// tinted and grown while the hero is served, pulsing through a gradient while a tutorial step
// points at it. The ring is an object with a Visual.
class ContactRing {
 public:
  static constexpr float kTime = 0.3f;  // seconds to grow or shrink

  // Tints the ring and scales it to `scale` over kTime.
  static void Set(engine::SceneObject* ring, const engine::Color& color, float scale);
  // Cycles the ring's colour through `gradient`, one pass every `seconds`, until Calm.
  static void Pulse(engine::SceneObject* ring, const engine::Gradient& gradient, float seconds);
  // Ends a pulse: the ring is white again.
  static void Calm(engine::SceneObject* ring);
  // Stops everything that animates the ring (when its building goes).
  static void Stop(engine::SceneObject* ring);
};

}  // namespace Factory

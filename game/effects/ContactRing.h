#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Effects {

// The ring on the ground that answers the hero, kept by the building it belongs to: a tile's
// payment zone, a factory's take-off spot, the market's trading spot, the upgrade zones of the
// castle and the towers. While the hero is served it takes the building's border colour and grows
// to kGrowth times its resting scale over kTime; then it takes its own colour again and shrinks
// back. While a tutorial step points at it, its colour runs through a gradient.
//
// The ring is an object with a Visual (or a UiImage, which is tinted but not pulsed). Its resting
// scale and colour (alpha included: a see-through ring stays see-through) are the ones it has
// when this ring first sees it; every call names the ring, so a building
// whose ring is set up late (or changed) is served all the same. A null ring is ignored.
class ContactRing {
 public:
  static constexpr float kTime = 0.3f;    // seconds to grow or shrink
  static constexpr float kGrowth = 1.2f;  // the grown ring against the resting one

  // Tints the ring with `color` and grows it.
  void Touch(engine::SceneObject* ring, const engine::Color& color);
  // Its own colour again, back to its resting scale over kTime.
  void Release(engine::SceneObject* ring);
  // Its own colour and at rest at once (its building hides it: no hero stands in it any more).
  void Settle(engine::SceneObject* ring);
  // Cycles the ring's colour through `gradient`, one pass every `seconds`, until Calm.
  void Pulse(engine::SceneObject* ring, const engine::Gradient& gradient, float seconds);
  // Ends a pulse: the ring has its own colour again.
  void Calm(engine::SceneObject* ring);
  // Stops everything that animates the ring (when its building goes).
  void Stop(engine::SceneObject* ring);

 private:
  // The ring's resting scale (and colour), learnt the first time the ring is seen.
  glm::vec3 Rest(engine::SceneObject& ring);
  void Scale(engine::SceneObject& ring, const engine::Color& color, const glm::vec3& scale);

  engine::Ref<engine::SceneObject> known_;
  glm::vec3 rest_{1, 1, 1};
  engine::Color restColor_ = engine::Color::White();
};

}  // namespace Effects

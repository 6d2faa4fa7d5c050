/*
 * Turns a wanted motion into a position the scene's WalkArea allows, then settles it on the
 * ground. The ground height is remembered between moves, and the velocity comes from the distance
 * really covered.
 */
#include "engine/physics/CharacterMover.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/nav/WalkArea.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
constexpr float kBlockedEpsilon = 1e-4f;
}

CharacterMover::CharacterMover(float radius) {
  SetRadius(radius);
  SetCenter({0, radius, 0});
  SetTrigger(false);
}

uint8_t CharacterMover::Move(const glm::vec3& motion) {
  SceneObject& object = Owner();
  const glm::vec3 from = object.Position();
  const glm::vec3 wanted = from + motion;
  glm::vec3 to = wanted;
  const WalkArea* area = GetScene().FindService<WalkArea>();
  if (area != nullptr) {
    to = area->Resolve(from, wanted, Radius());
    // The last height is the fallback, so a character off the floor keeps the ground it had.
    groundHeight_ = area->GroundHeight(to, groundHeight_);
  } else {
    groundHeight_ = 0;
  }
  uint8_t collision = None;
  const glm::vec2 gap(to.x - wanted.x, to.z - wanted.z);
  // Any sideways difference between the wanted and the resolved place counts as a hit; comparing
  // squares saves the root.
  if (glm::dot(gap, gap) > kBlockedEpsilon * kBlockedEpsilon) {
    collision |= Sides;
  }
  grounded_ = to.y <= groundHeight_;
  if (grounded_) {
    to.y = groundHeight_;
    collision |= Below;
  }
  object.SetPosition(to);
  const float dt = GetTime().DeltaTime();
  // Going from x = 2 towards 2.1 but stopped at 2.04 in 0.02 s gives 2 per second, not 5.
  velocity_ = dt > 0 ? (to - from) / dt : glm::vec3(0);
  return collision;
}

void CharacterMover::Teleport(const glm::vec3& position) {
  const WalkArea* area = GetScene().FindService<WalkArea>();
  // Off the floor the position's own height serves as ground, so the character counts as grounded
  // where it was put.
  groundHeight_ = area != nullptr ? area->GroundHeight(position, position.y) : 0;
  glm::vec3 placed = position;
  grounded_ = placed.y <= groundHeight_;
  if (grounded_) {
    placed.y = groundHeight_;
  }
  Owner().SetPosition(placed);
  velocity_ = {0, 0, 0};
}

}  // namespace engine

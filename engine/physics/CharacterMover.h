#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// Moves a character (the hero) with collision. It is a sphere collider of the mover's radius
// resting on the ground (centre one radius up), so trigger volumes see the character. Each Move
// goes sideways as far as the scene's WalkArea allows: the character stays a radius inside the
// floor's outline and outside every footprint, sliding along them; then down onto the ground
// under it, never below it. Without a WalkArea the ground is the plane y = 0 and nothing blocks.
class CharacterMover : public Collider {
 public:
  // What a move ran into.
  enum Collision : uint8_t { None = 0, Sides = 1, Below = 2 };

  // The world's gravity, metres per second squared.
  static glm::vec3 Gravity() { return {0, -9.81f, 0}; }

  explicit CharacterMover(float radius = 0.5f);

  // Moves the object by `motion` (world units, this frame) and returns what it ran into.
  uint8_t Move(const glm::vec3& motion);
  // Puts the object at `position` at once, without a velocity; a place below the ground is lifted
  // onto it.
  void Teleport(const glm::vec3& position);

  bool IsGrounded() const { return grounded_; }
  // How far the last Move actually went, per second of its frame.
  const glm::vec3& Velocity() const { return velocity_; }

 private:
  glm::vec3 velocity_{0, 0, 0};
  float groundHeight_ = 0;
  bool grounded_ = false;
};

}  // namespace engine

/*
 * Start saves the rest rotation and looks for an animator from the owner upwards; LateUpdate then
 * rebuilds the rotation from both each frame.
 */
#include "engine/anim/PartSwing.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318531f;

}  // namespace

float PartSwing::Angle(const Motion& motion, float normalizedTime) {
  if (motion.hold) {
    // Over times 0 to 1 the sine's argument covers a quarter turn: 90 degrees gives about 63.6 at
    // 0.5, then stays at 90.
    return motion.degrees * std::sin(0.25f * kTwoPi * std::clamp(normalizedTime, 0.0f, 1.0f));
  }
  return motion.degrees * std::sin(kTwoPi * (normalizedTime + motion.phase));
}

void PartSwing::Start() {
  rest_ = Owner().LocalRotation();
  for (const SceneObject* at = &Owner(); at != nullptr; at = at->Parent()) {
    if (Animator* found = at->GetComponent<Animator>()) {
      animator_ = *found;
      return;
    }
  }
}

void PartSwing::LateUpdate() {
  const Animator* clips = animator_.Get();
  if (clips == nullptr) {
    return;
  }
  glm::quat turn{1, 0, 0, 0};
  const std::string_view state = clips->CurrentStateName();
  for (const Motion& motion : motions) {
    // A near-zero axis has no direction to normalize.
    if (motion.state == state && glm::length(motion.axis) > 1e-6f) {
      const float time = clips->NormalizedTime();
      turn = turn * glm::angleAxis(glm::radians(Angle(motion, time)), glm::normalize(motion.axis));
    }
  }
  // Starting from rest_ stops turns from accumulating; without a matching motion, turn is the
  // identity.
  Owner().SetLocalRotation(rest_ * turn);
}

}  // namespace engine

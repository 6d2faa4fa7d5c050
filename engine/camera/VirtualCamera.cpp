/*
 * Keeps the owner at an offset from a followed object, either rigidly or with exponential lag, and
 * maintains the static list of enabled cameras. A rising counter stamps each enabling, so
 * re-enabling a camera makes it the newest.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {

// Passing null stops the following and leaves the camera where it is.
void VirtualCamera::SetFollow(SceneObject* target) {
  follow_.Reset(target);
  SnapToTarget();
}

void VirtualCamera::UpdatePlacement(float deltaTime) {
  const SceneObject* target = follow_.Get();
  if (target == nullptr) {
    return;
  }
  const glm::vec3 wanted = target->Position() + followOffset;
  if (damping <= 0) {
    Owner().SetPosition(wanted);
    return;
  }
  // The exponential makes the lag independent of frame rate for a still target: with damping 0.5,
  // one step of 0.5 s or two of 0.25 s both close about 63% of the gap. A negative delta counts as
  // zero and moves nothing.
  const float blend = 1.0f - std::exp(-std::max(deltaTime, 0.0f) / damping);
  const glm::vec3 current = Owner().Position();
  Owner().SetPosition(current + (wanted - current) * blend);
}

void VirtualCamera::SnapToTarget() {
  if (const SceneObject* target = follow_.Get()) {
    Owner().SetPosition(target->Position() + followOffset);
  }
}

void VirtualCamera::OnEnable() {
  enabledOrder_ = ++enableCounter_;
  enabled_.push_back(this);
}

void VirtualCamera::OnDisable() {
  enabled_.erase(std::remove(enabled_.begin(), enabled_.end(), this), enabled_.end());
}

}  // namespace engine

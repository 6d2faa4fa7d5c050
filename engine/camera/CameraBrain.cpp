/*
 * Each late step first moves all enabled virtual cameras, then picks one and writes its pose to
 * the owner and its lens size to the Camera. A change of pick records the pose shown at that
 * moment, and later frames mix from it towards the new camera until the blend time is used up.
 */
#include "engine/camera/CameraBrain.h"

#include <glm/common.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void CameraBrain::Awake() {
  camera_.Reset(Owner().GetComponent<Camera>());
}

VirtualCamera* CameraBrain::Choose() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* candidate : VirtualCamera::Enabled(GetScene())) {
    if (best == nullptr || candidate->priority > best->priority ||
        (candidate->priority == best->priority &&
         candidate->EnabledOrder() > best->EnabledOrder())) {
      best = candidate;
    }
  }
  return best;
}

CameraBrain::Pose CameraBrain::Current() const {
  Pose pose;
  pose.position = Owner().Position();
  pose.rotation = Owner().Rotation();
  if (const Camera* camera = camera_.Get()) {
    pose.size = camera->orthographicSize;
  }
  return pose;
}

void CameraBrain::Apply(const Pose& pose) {
  Owner().SetPosition(pose.position);
  Owner().SetRotation(pose.rotation);
  if (Camera* camera = camera_.Get()) {
    camera->orthographicSize = pose.size;
  }
}

void CameraBrain::LateUpdate() {
  const float dt = GetTime().DeltaTime();
  // All of them move, not just the shown one, so a camera that takes over is already in its place.
  for (VirtualCamera* vcam : VirtualCamera::Enabled(GetScene())) {
    vcam->UpdatePlacement(dt);
  }
  VirtualCamera* best = Choose();
  if (best == nullptr) {
    // The owner keeps its last pose. With nothing live, the next camera to appear is cut to, not
    // blended.
    live_.Reset();
    blending_ = false;
    return;
  }
  if (best != live_.Get()) {
    blending_ = live_.Get() != nullptr && blendTime > 0;
    // Taken from the owner, not from the old camera, so a switch in the middle of a blend goes on
    // from the halfway pose without a jump.
    from_ = Current();
    elapsed_ = 0;
    live_.Reset(best);
  }
  // Read anew each frame, so a blend homes in on a camera that is itself moving.
  Pose target;
  target.position = best->Owner().Position();
  target.rotation = best->Owner().Rotation();
  target.size = best->orthographicSize;
  if (blending_) {
    elapsed_ += dt;
    const float t = glm::clamp(elapsed_ / blendTime, 0.0f, 1.0f);
    // Smoothstep, flat at both ends: t = 0.25 gives 0.156, and 0.5 gives 0.5.
    const float eased = t * t * (3 - 2 * t);
    target.position = glm::mix(from_.position, target.position, eased);
    target.rotation = glm::slerp(from_.rotation, target.rotation, eased);
    target.size = glm::mix(from_.size, target.size, eased);
    blending_ = t < 1;
  }
  Apply(target);
}

}  // namespace engine

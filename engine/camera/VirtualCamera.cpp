/*
 * Keeps a per-scene list of enabled cameras and moves each owner after its follow target. Enabling
 * adds a camera to the list and disabling takes it out, so the raw pointers there rely on both
 * being called in pairs.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/PerScene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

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
  // Exponential decay makes the catch-up independent of frame rate for a resting target: with
  // damping 0.5, a 0.5 s step covers 63% of the gap, as do two of 0.25 s.
  const float blend = 1.0f - std::exp(-std::max(deltaTime, 0.0f) / damping);
  const glm::vec3 current = Owner().Position();
  Owner().SetPosition(current + (wanted - current) * blend);
}

void VirtualCamera::SnapToTarget() {
  if (const SceneObject* target = follow_.Get()) {
    Owner().SetPosition(target->Position() + followOffset);
  }
}

const std::vector<VirtualCamera*>& VirtualCamera::Enabled(Scene& scene) {
  return PerScene<Registry>::Of(scene).enabled;
}

void VirtualCamera::OnEnable() {
  Registry& registry = PerScene<Registry>::Of(GetScene());
  // Enabling again draws a higher number, so the camera counts as the latest once more.
  enabledOrder_ = ++registry.enableCounter;
  registry.enabled.push_back(this);
}

void VirtualCamera::OnDisable() {
  std::vector<VirtualCamera*>& enabled = PerScene<Registry>::Of(GetScene()).enabled;
  enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
}

}  // namespace engine

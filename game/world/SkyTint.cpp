/*
 * Moves a blend value toward 0 or 1 each frame, depending on whether an invasion runs, and writes
 * the mixed colour to the scene light.
 */
#include "game/world/SkyTint.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneLight.h"
#include "game/world/WorldController.h"

namespace Environment {

engine::Color SkyTint::At(float blend) const {
  const float t = std::clamp(blend, 0.0f, 1.0f);
  return {day.r + (invasion.r - day.r) * t, day.g + (invasion.g - day.g) * t,
          day.b + (invasion.b - day.b) * t, 1};
}

void SkyTint::Start() {
  GetScene().Service<engine::SceneLight>().tint = At(blend_);
}

void SkyTint::Update() {
  const WorldController* island = world.Get();
  const float target = island != nullptr && island->InvasionRunning() ? 1.0f : 0.0f;
  // A blendTime of zero gives a full step, so the tint switches at once; at 1.5 s, a 0.15 s frame
  // moves it by 0.1.
  const float step = blendTime > 0 ? GetTime().DeltaTime() / blendTime : 1.0f;
  blend_ = target > blend_ ? std::min(target, blend_ + step) : std::max(target, blend_ - step);
  GetScene().Service<engine::SceneLight>().tint = At(blend_);
}

}  // namespace Environment

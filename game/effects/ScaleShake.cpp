/*
 * Starts the two scale shakes, both with the same constants. Each kills the object's tweens first,
 * so a new shake replaces the last; FromOne must then set the scale, since its kill can leave one
 * half way.
 */
#include "game/effects/ScaleShake.h"

#include <glm/vec3.hpp>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace Effects {

engine::TweenHandle ScaleShake::Building(engine::SceneObject& building, float duration) {
  auto& tweens = building.GetScene().Service<engine::TweenManager>();
  tweens.Kill(building, true);
  return tweens.ShakeScale(building, duration, kStrength, kVibrato, kRandomness, true);
}

engine::TweenHandle ScaleShake::FromOne(engine::SceneObject& piece, float duration) {
  auto& tweens = piece.GetScene().Service<engine::TweenManager>();
  tweens.Kill(piece);
  piece.SetLocalScale(glm::vec3(1));
  return tweens.ShakeScale(piece, duration, kStrength, kVibrato, kRandomness, true);
}

}  // namespace Effects

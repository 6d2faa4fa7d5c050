/*
 * Shows and hides one block in two ways: at once, by switching its object's active flag, or
 * through a shrink tween whose completion calls HideCell. The visibility flag is kept even when no
 * block is set, and during a shrink it stays true until the tween completes.
 */
#include "game/production/WHCell.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/effects/ScaleShake.h"

namespace Factory {

namespace {

constexpr float kQuarterTurn = 1.5707963f;

glm::quat QuarterTurns(const glm::vec3& axis) {
  // A draw of 3 turns by 3 * 1.5707963, about 4.712 radians or 270 degrees; 0 adds no turn.
  const int turns = engine::Random::Global().Range(0, 4);
  return glm::angleAxis(kQuarterTurn * static_cast<float>(turns), axis);
}

}  // namespace

void WHCell::Init(const glm::vec3& localPosition) {
  Owner().SetLocalPosition(localPosition);
  HideCell();
}

void WHCell::ShowCell() {
  engine::SceneObject* unit = cellUnit.Get();
  if (unit == nullptr) {
    isVisible_ = true;
    return;
  }
  // About its own up axis, then its own left axis, on top of its present turn.
  const glm::quat up = QuarterTurns({0, 1, 0});
  const glm::quat left = QuarterTurns({-1, 0, 0});
  unit->SetLocalRotation(unit->LocalRotation() * up * left);
  Effects::ScaleShake::FromOne(*unit, shakeTime);
  unit->SetActive(true);
  isVisible_ = true;
}

void WHCell::HideCell() {
  if (engine::SceneObject* unit = cellUnit.Get()) {
    unit->SetActive(false);
  }
  isVisible_ = false;
}

void WHCell::HideWithAnimation() {
  engine::SceneObject* unit = cellUnit.Get();
  if (unit == nullptr) {
    isVisible_ = false;
    return;
  }
  auto& tweens = GetScene().Service<engine::TweenManager>();
  tweens.Kill(*unit);
  tweens.Scale(*unit, 0.0f, shakeTime).OnComplete([this] { HideCell(); });
}

void WHCell::OnDestroy() {
  // The shrink's completion callback captures this cell, so the tween must not outlive it.
  if (engine::SceneObject* unit = cellUnit.Get()) {
    if (auto* tweens = GetScene().FindService<engine::TweenManager>()) {
      tweens->Kill(*unit);
    }
  }
}

}  // namespace Factory

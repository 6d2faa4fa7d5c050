/*
 * Animates a ground ring through the scene's tween manager, with scale tweens keyed to the ring
 * object and colour tweens to its Visual, so one kind can be ended without the other. A null ring
 * is ignored throughout.
 */
#include "game/production/ContactRing.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Visual.h"
#include "engine/tween/TweenManager.h"

namespace Factory {

void ContactRing::Set(engine::SceneObject* ring, const engine::Color& color, float scale) {
  if (ring == nullptr) {
    return;
  }
  if (auto* visual = ring->GetComponent<engine::Visual>()) {
    visual->color = color;
  }
  auto& tweens = ring->GetScene().Service<engine::TweenManager>();
  // A grow still running would fight the new one over the scale.
  tweens.Kill(*ring);
  tweens.Scale(*ring, scale, kTime);
}

void ContactRing::Pulse(engine::SceneObject* ring, const engine::Gradient& gradient,
                        float seconds) {
  engine::Visual* visual = ring != nullptr ? ring->GetComponent<engine::Visual>() : nullptr;
  if (visual == nullptr) {
    return;
  }
  auto& tweens = ring->GetScene().Service<engine::TweenManager>();
  tweens.Kill(*visual);
  tweens.GradientColor(*visual, gradient, seconds).SetLoops(-1);
}

void ContactRing::Calm(engine::SceneObject* ring) {
  engine::Visual* visual = ring != nullptr ? ring->GetComponent<engine::Visual>() : nullptr;
  if (visual == nullptr) {
    return;
  }
  // The tween ends before white is set, or its next step could paint over it.
  ring->GetScene().Service<engine::TweenManager>().Kill(*visual);
  visual->color = engine::Color::White();
}

void ContactRing::Stop(engine::SceneObject* ring) {
  // Looks the manager up without requiring it, since a building may go while the scene is being
  // torn down.
  auto* tweens = ring != nullptr ? ring->GetScene().FindService<engine::TweenManager>() : nullptr;
  if (tweens == nullptr) {
    return;
  }
  tweens->Kill(*ring);
  if (auto* visual = ring->GetComponent<engine::Visual>()) {
    tweens->Kill(*visual);
  }
}

}  // namespace Factory

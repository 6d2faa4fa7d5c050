#include "game/effects/ContactRing.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiImage.h"

namespace Effects {

namespace {

void Tint(engine::SceneObject& ring, const engine::Color& color) {
  if (auto* visual = ring.GetComponent<engine::Visual>()) {
    visual->color = color;
  } else if (auto* image = ring.GetComponent<engine::UiImage>()) {
    image->SetColor(color);
  }
}

}  // namespace

glm::vec3 ContactRing::Rest(engine::SceneObject& ring) {
  if (known_.Get() != &ring) {
    known_ = ring;
    rest_ = ring.LocalScale();
  }
  return rest_;
}

void ContactRing::Scale(engine::SceneObject& ring, const engine::Color& color,
                        const glm::vec3& scale) {
  Tint(ring, color);
  auto& tweens = ring.GetScene().Service<engine::TweenManager>();
  tweens.Kill(ring);
  tweens.Scale(ring, scale, kTime);
}

void ContactRing::Touch(engine::SceneObject* ring, const engine::Color& color) {
  if (ring != nullptr) {
    Scale(*ring, color, Rest(*ring) * kGrowth);
  }
}

void ContactRing::Release(engine::SceneObject* ring) {
  if (ring != nullptr) {
    Scale(*ring, engine::Color::White(), Rest(*ring));
  }
}

void ContactRing::Settle(engine::SceneObject* ring) {
  if (ring == nullptr) {
    return;
  }
  const glm::vec3 rest = Rest(*ring);
  Tint(*ring, engine::Color::White());
  if (auto* tweens = ring->GetScene().FindService<engine::TweenManager>()) {
    tweens->Kill(*ring);
  }
  ring->SetLocalScale(rest);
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
  ring->GetScene().Service<engine::TweenManager>().Kill(*visual);
  visual->color = engine::Color::White();
}

void ContactRing::Stop(engine::SceneObject* ring) {
  auto* tweens = ring != nullptr ? ring->GetScene().FindService<engine::TweenManager>() : nullptr;
  if (tweens == nullptr) {
    return;
  }
  tweens->Kill(*ring);
  if (auto* visual = ring->GetComponent<engine::Visual>()) {
    tweens->Kill(*visual);
  }
}

}  // namespace Effects

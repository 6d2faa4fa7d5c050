/*
 * Tints and scales a ground ring through the scene's TweenManager. The methods that change the
 * ring's look call Rest before they do so, which records the resting scale and colour that
 * Release, Settle and Calm go back to. Scale tweens are started on the ring object and colour
 * tweens on its Visual, so each kind is killed through its own target.
 */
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

engine::Color ColorOf(const engine::SceneObject& ring) {
  if (const auto* visual = ring.GetComponent<engine::Visual>()) {
    return visual->color;
  }
  if (const auto* image = ring.GetComponent<engine::UiImage>()) {
    return image->GetColor();
  }
  return engine::Color::White();
}

}  // namespace

glm::vec3 ContactRing::Rest(engine::SceneObject& ring) {
  // One ring is remembered at a time: naming another replaces the record with that ring's current
  // scale and colour, so a new ring must be at rest when first named.
  if (known_.Get() != &ring) {
    known_ = ring;
    rest_ = ring.LocalScale();
    restColor_ = ColorOf(ring);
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
  // Growth is reckoned from the recorded scale, not the current one: a ring resting at 2 grows to
  // 2.4 however often it is touched.
  if (ring != nullptr) {
    Scale(*ring, color, Rest(*ring) * kGrowth);
  }
}

void ContactRing::Release(engine::SceneObject* ring) {
  if (ring != nullptr) {
    const glm::vec3 rest = Rest(*ring);
    Scale(*ring, restColor_, rest);
  }
}

void ContactRing::Settle(engine::SceneObject* ring) {
  if (ring == nullptr) {
    return;
  }
  const glm::vec3 rest = Rest(*ring);
  Tint(*ring, restColor_);
  if (auto* tweens = ring->GetScene().FindService<engine::TweenManager>()) {
    // The kill comes before the scale is set, or a running tween would write its own value over
    // it.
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
  Rest(*ring);  // its own colour, before the gradient changes it
  auto& tweens = ring->GetScene().Service<engine::TweenManager>();
  // A second Pulse replaces the first instead of running beside it; -1 loops means it repeats
  // until killed.
  tweens.Kill(*visual);
  tweens.GradientColor(*visual, gradient, seconds).SetLoops(-1);
}

void ContactRing::Calm(engine::SceneObject* ring) {
  engine::Visual* visual = ring != nullptr ? ring->GetComponent<engine::Visual>() : nullptr;
  if (visual == nullptr) {
    return;
  }
  Rest(*ring);
  ring->GetScene().Service<engine::TweenManager>().Kill(*visual);
  visual->color = restColor_;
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

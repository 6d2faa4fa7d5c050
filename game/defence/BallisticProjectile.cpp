/*
 * Flies a pooled projectile from a tower to its target and lets it explode there. Awake remembers
 * the container it rests in, and Initialize puts it to rest. Shot detaches it and starts a jump
 * tween, whose completion calls BlowUp; that widens the collider for the blast and schedules its
 * switch-off and Free, which returns the projectile to its container. Damage is dealt in
 * OnTriggerEnter, with the power stored by the latest Shot.
 */
#include "game/defence/BallisticProjectile.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Tags.h"
#include "game/effects/ParticleController.h"
#include "game/effects/SoundManager.h"
#include "game/world/WorldController.h"

namespace Tower {

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* target = object.Get()) {
    target->SetActive(shown);
  }
}

}  // namespace

void BallisticProjectile::Awake() {
  parentContainer_ = Owner().Parent();
}

// The tween callbacks capture `this`, so what is still running for this object is stopped here.
// The manager is looked up with a null check, as it may be absent.
void BallisticProjectile::OnDisable() {
  if (auto* tweens = GetScene().FindService<engine::TweenManager>()) {
    tweens->Kill(Owner());
  }
}

void BallisticProjectile::Initialize() {
  isFree_ = true;
  if (engine::Collider* collider = projCollider.Get()) {
    collider->SetEnabled(false);
  }
  Show(projBody, false);
  Show(projTrail, false);
}

void BallisticProjectile::Shot(const glm::vec3& pos, const glm::vec3& target, float time,
                               int shotPower) {
  power = shotPower;
  Owner().SetPosition(pos);
  Owner().SetParent(nullptr, true);  // it flies in world space
  // Starts the trail's direction at the muzzle; otherwise the first LateUpdate would measure from
  // where the previous shot left off.
  lastPosition_ = pos;
  Show(projBody, true);
  Show(projTrail, true);
  isFree_ = false;
  if (engine::Collider* collider = projCollider.Get()) {
    collider->SetRadius(normalProjRadius);
    collider->SetEnabled(true);
  }
  SoundManagerCode::SoundManager::PlaySomeSoundOnce.Raise(SoundManagerCode::SoundType::TurretShot);
  GetScene()
      .Service<engine::TweenManager>()
      .Jump(Owner(), target, kJumpPower, 1, time)
      .SetEase(engine::Ease::Linear)
      .OnComplete([this] { BlowUp(); });
}

void BallisticProjectile::LateUpdate() {
  const glm::vec3 at = Owner().Position();
  const glm::vec3 moved = at - lastPosition_;
  // Updated before the early return, so skipped frames don't add up to one large step later.
  lastPosition_ = at;
  engine::SceneObject* trail = projTrail.Get();
  // A step this short has no usable direction, and dividing by a zero length would give NaN.
  const float length = glm::length(moved);
  if (isFree_ || trail == nullptr || length < 1e-4f) {
    return;
  }
  const glm::vec3 ahead = moved / length;
  // Within about 8 degrees of vertical the y axis is nearly parallel to the flight and can't serve
  // as up, so x takes its place.
  const glm::vec3 up = std::abs(ahead.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
  // quatLookAt turns -z towards its direction: handing it the way back turns +z ahead.
  trail->SetRotation(glm::quatLookAt(-ahead, up));
}

void BallisticProjectile::BlowUp() {
  auto& tweens = GetScene().Service<engine::TweenManager>();
  // Must come before the delayed calls below: they are bound to the same owner, and a later Kill
  // would remove them too.
  tweens.Kill(Owner());
  Show(projBody, false);
  if (engine::Collider* collider = projCollider.Get()) {
    collider->SetRadius(explosionProjRadius);  // enemies now inside the blast enter it
  }
  tweens.DelayedCall(
      explosionTime,
      [this] {
        if (engine::Collider* collider = projCollider.Get()) {
          collider->SetRadius(normalProjRadius);
          collider->SetEnabled(false);
        }
      },
      engine::TweenTarget(Owner()));
  // The trail outlives the body by trailTime; only then is the projectile free again.
  tweens.DelayedCall(
      trailTime, [this] { Free(); }, engine::TweenTarget(Owner()));
  Effects::ParticleController::PlayParticleAction.Raise(Owner().Position(),
                                                        Effects::ParticleType::ProjectileHit);
}

void BallisticProjectile::Free() {
  Show(projTrail, false);
  isFree_ = true;
  if (engine::SceneObject* container = parentContainer_.Get()) {
    Owner().SetParent(container, true);
  } else {
    // Without its container there is nowhere to return to, so the projectile is destroyed instead
    // of being left loose in the scene.
    GetScene().Destroy(Owner());
  }
}

// Runs for enemies met in flight as well as for those the widened blast radius reaches. A hit
// doesn't end the flight; only the end of the jump does.
void BallisticProjectile::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().CompareTag(Common::Tags::Enemy) || dependencyContainerSO == nullptr) {
    return;
  }
  if (Environment::WorldController* world = dependencyContainerSO->GetWorldController()) {
    world->DamageEnemy(other.Owner(), power);
  }
}

}  // namespace Tower

/*
 * Runs the gun as a state machine, one state per frame: Searching picks the nearest enemy, Aiming
 * turns the gun and fires once it lines up, Firing sets the cooldown and Waiting sits it out. The
 * solver leaves its launch velocity and impact point in members, which the pitch, the fire test
 * and the volley then share. Shells come from a pool filled once in Awake, so a volley can use no
 * more than are free at that moment. Subclasses supply the level and the jitter, and start or stop
 * the machine.
 */
#include "game/defence/TurretGun.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"
#include "game/core/DependencyContainer.h"
#include "game/defence/BallisticProjectile.h"
#include "game/defence/BallisticSolver.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEnemy.h"

namespace Tower {

using engine::MathUtil;

namespace {

// Drops the height, so that headings are compared on the ground plane.
glm::vec3 Flat(const glm::vec3& v) {
  return {v.x, 0, v.z};
}

// `from` turned toward `to` by at most `radians`.
glm::quat TurnToward(const glm::vec3& from, const glm::vec3& to, float radians) {
  // The step is converted to degrees for RotateTowards. At kTurnRate 5 and a frame of 0.02 seconds
  // it is 0.1 radians, about 5.7 degrees.
  return MathUtil::RotateTowards(MathUtil::LookRotation(from), MathUtil::LookRotation(to),
                                 glm::degrees(radians));
}

}  // namespace

void TurretGun::Awake() {
  MakePool();
}

void TurretGun::MakePool() {
  if (!HasMuzzles()) {
    canonState_ = CanonState::Stoped;
    return;
  }
  engine::SceneObject* container = projectilesContainer ? projectilesContainer.Get() : &Owner();
  for (int i = 0; i < startProjectilesCount; ++i) {
    engine::SceneObject* made = GetScene().Instantiate(projTemplate, container);
    BallisticProjectile* shell =
        made != nullptr ? made->GetComponent<BallisticProjectile>() : nullptr;
    if (shell == nullptr) {
      engine::Log::Error("Gun: the template " + projTemplate + " makes no shell");
      return;
    }
    shell->Initialize();
    projectiles_.emplace_back(shell);
  }
  // Shells fly at the top level of the scene: room there for all of them at once.
  rootRoom_ = projectiles_.size();
  GetScene().ReserveRootRoom(rootRoom_);
}

void TurretGun::OnDestroy() {
  // The exchange leaves zero behind, so a second call would release nothing more.
  GetScene().ReleaseRootRoom(std::exchange(rootRoom_, 0));
}

bool TurretGun::HasMuzzles() const {
  for (const auto& muzzle : muzzles) {
    // Unset entries do not count, so a list of empty references is the same as no muzzles.
    if (muzzle) {
      return true;
    }
  }
  return false;
}

void TurretGun::StartSearching() {
  if (HasMuzzles()) {
    canonState_ = CanonState::Searching;
  }
}

Environment::WorldEnemy* TurretGun::Target() const {
  return TargetGone() ? nullptr : target_.Get();
}

bool TurretGun::TargetGone() const {
  const Environment::WorldEnemy* enemy = target_.Get();
  // A pooled enemy back in its pool, or out again as a new one, is not the one chosen.
  return enemy == nullptr || !enemy->Owner().ActiveInHierarchy() ||
         enemy->lifeSerial != targetLife_;
}

void TurretGun::Update() {
  const double now = GetTime().GameTime();
  switch (canonState_) {
    case CanonState::Searching:
      Search();
      break;
    case CanonState::Aiming:
      if (TargetGone()) {
        canonState_ = CanonState::Searching;
      } else {
        Aim();
      }
      break;
    case CanonState::Firing:
      // Reached one frame after the volley. With now at 20, cooldownTime 1 and a jitter of 0.05,
      // the search resumes once the time passes 21.05.
      cooldown_ = now + cooldownTime + CooldownJitter();
      canonState_ = CanonState::Waiting;
      break;
    case CanonState::Waiting:
      if (now > cooldown_) {
        canonState_ = CanonState::Searching;
      }
      break;
    case CanonState::Stoped:
      break;
  }
}

void TurretGun::Search() {
  Environment::WorldController* world =
      dependencyContainerSO != nullptr ? dependencyContainerSO->GetWorldController() : nullptr;
  Environment::WorldEnemy* enemy =
      world != nullptr ? world->GetNearestEnemy(Owner().Position(), shotDistance) : nullptr;
  if (enemy != nullptr) {
    target_ = enemy;
    targetLife_ = enemy->lifeSerial;
    canonState_ = CanonState::Aiming;
  }
}

void TurretGun::Aim() {
  engine::SceneObject* barrel = gunBarrel.Get();
  engine::SceneObject* platform = turretPlatform.Get();
  Environment::WorldEnemy* enemy = target_.Get();
  if (barrel == nullptr || platform == nullptr || enemy == nullptr) {
    canonState_ = CanonState::Searching;
    return;
  }
  const float dt = GetTime().DeltaTime();
  const glm::vec3 target = enemy->Owner().Position();
  Yaw(Flat(target - barrel->Position()), dt);
  // Until the platform is within half a degree, nothing is solved and the barrel does not pitch.
  // The state stays Aiming, so the turn goes on next frame.
  if (MathUtil::Angle(Flat(platform->Forward()), Flat(target - platform->Position())) >=
      kPlatformAlignment) {
    return;
  }
  float gravity = 0;
  // The enemy's velocity goes in, so the impact point leads a moving target. With no solution the
  // gun keeps aiming and tries again next frame from the new positions.
  if (!BallisticSolver::Solve_ballistic_arc_lateral(barrel->Position(), projVelocity, target,
                                                    enemy->Velocity(), arcPeak, fireVel_, gravity,
                                                    impactPos_)) {
    return;
  }
  Pitch(dt);
  const auto* navigation = GetScene().FindService<engine::NavWorld>();
  // Tested after Pitch, so this frame's turn already counts toward the alignment.
  if (FireAllowed(navigation, impactPos_, barrel->Forward(), fireVel_)) {
    Volley();
  }
}

void TurretGun::Yaw(const glm::vec3& toTarget, float dt) {
  engine::SceneObject& platform = *turretPlatform;
  // A target almost straight above or below gives no usable heading, so the platform keeps its
  // own.
  if (glm::length(toTarget) < 1e-4f) {
    return;
  }
  platform.SetRotation(TurnToward(Flat(platform.Forward()), toTarget, kTurnRate * dt));
}

void TurretGun::Pitch(float dt) {
  engine::SceneObject& barrel = *gunBarrel;
  const engine::SceneObject* first = muzzles.empty() ? nullptr : muzzles[0].Get();
  // The first muzzle should point along the barrel: the turn starts from the muzzle's direction
  // but is written to the barrel, whose own forward FireAllowed measures.
  const glm::vec3 forward = first != nullptr ? first->Forward() : barrel.Forward();
  barrel.SetRotation(TurnToward(forward, fireVel_, kTurnRate * dt));
}

bool TurretGun::FireAllowed(const engine::NavWorld* navigation, const glm::vec3& impact,
                            const glm::vec3& barrelForward, const glm::vec3& fireVelocity) {
  glm::vec3 hit{0, 0, 0};
  // Without a navigation world no shot is allowed. Only whether a surface point lies within reach
  // matters; the point itself is not used.
  if (navigation == nullptr || !navigation->SamplePosition(impact, kMeshReach, hit)) {
    return false;
  }
  return MathUtil::Angle(barrelForward, fireVelocity) < kBarrelAlignment &&
         std::fabs(impact.z) <= kImpactZLimit;
}

BallisticProjectile* TurretGun::FreeShell() const {
  for (const auto& ref : projectiles_) {
    BallisticProjectile* shell = ref.Get();
    // Volley asks once per muzzle and relies on Shot making a shell busy at once, or two muzzles
    // would be given the same one.
    if (shell != nullptr && shell->IsFree()) {
      return shell;
    }
  }
  return nullptr;
}

glm::vec3 TurretGun::SpreadPoint(size_t muzzle) {
  // The muzzles at index 1 and 2 scatter to the left and right of the impact point by 0.5 to 1,
  // and up to 1 ahead or behind; the others aim straight at it.
  if (muzzle != 1 && muzzle != 2) {
    return impactPos_;
  }
  auto& random = engine::Random::Global();
  const float right = muzzle == 1 ? random.Range(-1.0f, -0.5f) : random.Range(0.5f, 1.0f);
  const float ahead = random.Range(-1.0f, 1.0f);
  const engine::SceneObject& platform = *turretPlatform;
  return impactPos_ + platform.Right() * right + platform.Forward() * ahead;
}

void TurretGun::Volley() {
  bool fired = false;
  for (size_t i = 0; i < muzzles.size(); ++i) {
    engine::SceneObject* muzzle = muzzles[i].Get();
    BallisticProjectile* shell = muzzle != nullptr ? FreeShell() : nullptr;
    if (shell == nullptr) {
      continue;
    }
    const glm::vec3 aim = SpreadPoint(i);
    // Measured to the shared impact point rather than the scattered aim: a distance of 5 at
    // projVelocity 10 gives 0.5 seconds of flight.
    const float time = glm::distance(muzzle->Position(), impactPos_) / projVelocity;
    shell->Shot(muzzle->Position(), aim, time, basePower + Level());
    fired = true;
  }
  // If no shell was free the gun stays in Aiming and tries again next frame, without paying a
  // cooldown.
  if (fired) {
    ++volleys_;
    canonState_ = CanonState::Firing;
  }
}

}  // namespace Tower

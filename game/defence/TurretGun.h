#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/defence/CanonState.h"
#include "game/defence/GunTuning.h"

namespace engine {
class NavWorld;
}
namespace Common {
class DependencyContainer;
}
namespace Environment {
class WorldEnemy;
}

namespace Tower {

class BallisticProjectile;

// What a tower and a castle cannon share: the CanonState machine run every frame, the nearest
// living enemy in range, the platform's yaw and the barrel's pitch toward the solved intercept,
// the fire conditions, volleys from every muzzle with a free shell, and the shell pool made when
// the gun is created. The two guns differ where their virtuals say.
class TurretGun : public engine::Component, public GunTuning {
 public:
  static constexpr float kTurnRate = 5;              // radians per second, platform and barrel
  static constexpr float kPlatformAlignment = 0.5f;  // degrees
  static constexpr float kBarrelAlignment = 3;       // degrees
  static constexpr float kMeshReach = 0.2f;          // impact point to the navigation surface
  static constexpr float kImpactZLimit = 24;

  Common::DependencyContainer* dependencyContainerSO = nullptr;
  float baseGravity = 9.8f;  // the rest of the tuning: GunTuning
  engine::Ref<engine::SceneObject> gunBarrel;
  std::vector<engine::Ref<engine::SceneObject>> muzzles;
  engine::Ref<engine::SceneObject> turretPlatform;
  std::string projTemplate;
  engine::Ref<engine::SceneObject> projectilesContainer;

  CanonState State() const { return canonState_; }
  void SetState(CanonState state) { canonState_ = state; }
  Environment::WorldEnemy* Target() const;
  const std::vector<engine::Ref<BallisticProjectile>>& Projectiles() const { return projectiles_; }
  const glm::vec3& ImpactPos() const { return impactPos_; }
  const glm::vec3& FireVel() const { return fireVel_; }
  int Volleys() const { return volleys_; }

  // Whether a shell may be fired at `impact` with the barrel along `barrelForward` and the
  // solved `fireVelocity`: the impact point within reach of the surface, the barrel aligned,
  // |z| of the impact point at most kImpactZLimit.
  static bool FireAllowed(const engine::NavWorld* navigation, const glm::vec3& impact,
                          const glm::vec3& barrelForward, const glm::vec3& fireVelocity);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  virtual int Level() const = 0;
  virtual float CooldownJitter() { return 0; }
  // Day, tutorial (and for cannons the fall): the gun stops.
  void StopGun() { canonState_ = CanonState::Stoped; }
  // The invasion: the gun searches if it has muzzles.
  void StartSearching();
  bool HasMuzzles() const;

 private:
  void Search();
  void Aim();
  void Yaw(const glm::vec3& toTarget, float dt);
  void Pitch(float dt);
  bool TargetGone() const;
  void Volley();
  glm::vec3 SpreadPoint(size_t muzzle);
  BallisticProjectile* FreeShell() const;
  void MakePool();

  std::vector<engine::Ref<BallisticProjectile>> projectiles_;
  size_t rootRoom_ = 0;  // top-level room reserved for the shells in flight
  engine::Ref<Environment::WorldEnemy> target_;
  uint32_t targetLife_ = 0;
  CanonState canonState_ = CanonState::Searching;
  double cooldown_ = 0;
  glm::vec3 fireVel_{0, 0, 0};
  glm::vec3 impactPos_{0, 0, 0};
  int volleys_ = 0;
};

}  // namespace Tower

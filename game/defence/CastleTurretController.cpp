/*
 * Ties a castle cannon to the phases of the game: an invasion sets it searching if its platform is
 * shown, while the period, tutorial and fall signals all stop it. The level is read from the
 * castle on demand, so an upgrade strengthens the next volley without any call to the cannon.
 */
#include "game/defence/CastleTurretController.h"

#include "engine/core/Random.h"
#include "game/defence/CastleController.h"
#include "game/lifecycle/GameManager.h"

namespace Tower {

using Common::GameManager;

void CastleTurretController::OnEnable() {
  GameManager::StartInvasionAction.Subscribe<&CastleTurretController::InvasionReaction>(this);
  GameManager::StartPeriodAction.Subscribe<&CastleTurretController::PeriodReaction>(this);
  GameManager::StartTutorialAction.Subscribe<&CastleTurretController::PeriodReaction>(this);
  GameManager::GameFallAction.Subscribe<&CastleTurretController::PeriodReaction>(this);
}

void CastleTurretController::OnDisable() {
  GameManager::StartInvasionAction.Unsubscribe<&CastleTurretController::InvasionReaction>(this);
  GameManager::StartPeriodAction.Unsubscribe<&CastleTurretController::PeriodReaction>(this);
  GameManager::StartTutorialAction.Unsubscribe<&CastleTurretController::PeriodReaction>(this);
  GameManager::GameFallAction.Unsubscribe<&CastleTurretController::PeriodReaction>(this);
}

void CastleTurretController::Init(Castle::CastleController& castle) {
  castle_ = castle;
}

int CastleTurretController::Level() const {
  const Castle::CastleController* castle = castle_.Get();
  // Without a castle the level is 0 and a shell hits for basePower alone.
  return castle != nullptr ? castle->Level() : 0;
}

float CastleTurretController::CooldownJitter() {
  // Drawn anew for every cooldown: with cooldownTime at 1 the wait is 0.9 to 1.1 seconds, so
  // cannons that fire together drift apart.
  return engine::Random::Global().Range(-kCooldownJitter, kCooldownJitter);
}

void CastleTurretController::ShowTurret(bool show) {
  if (engine::SceneObject* platform = turretPlatform.Get()) {
    platform->SetActive(show);
  }
}

void CastleTurretController::PeriodReaction() {
  StopGun();
}

void CastleTurretController::InvasionReaction() {
  const engine::SceneObject* platform = turretPlatform.Get();
  // Tested only when the signal arrives, and a hidden parent counts as hidden too.
  if (platform != nullptr && platform->ActiveInHierarchy()) {
    StartSearching();
  }
}

}  // namespace Tower

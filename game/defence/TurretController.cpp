/*
 * Runs a tower through the phases of the game and through its upgrades. The tile's record holds
 * the level, and the colour, the bar's text and the shells' power are all derived from it, so Init
 * has to supply the record before they mean anything. Phase signals switch the gun and the upgrade
 * zone in opposite directions: one is active while the other is off. The bar reports the hero's
 * coming and going, which the ring answers with colour and size.
 */
#include "game/defence/TurretController.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameStorage.h"
#include "game/core/Hex.h"
#include "game/defence/TurretStatusBar.h"
#include "game/effects/SoundManager.h"
#include "game/effects/UpgradeShake.h"
#include "game/lifecycle/GameManager.h"
#include "game/ui/GamePanelController.h"

namespace Tower {

using Common::GameManager;

namespace {

constexpr float kRingTime = 0.3f;
constexpr float kRingContactScale = 1.2f;

}  // namespace

void TurretController::Awake() {
  TurretGun::Awake();
  if (engine::Visual* ring = contactImage.Get()) {
    // Kept before any tween touches the ring, so that InteractReaction can always work from the
    // original size.
    ringScale_ = ring->Owner().LocalScale();
  }
}

void TurretController::OnEnable() {
  GameManager::StartInvasionAction.Subscribe<&TurretController::InvasionReaction>(this);
  GameManager::StartPeriodAction.Subscribe<&TurretController::PeriodReaction>(this);
  GameManager::StartTutorialAction.Subscribe<&TurretController::PeriodReaction>(this);
  UserInterface::GamePanelController::ReloadTurretAction.Subscribe<&TurretController::ReloadTurret>(
      this);
  // This channel belongs to the bar itself, so the bar must be set before the tower is enabled;
  // one assigned later is not heard until the next enabling.
  if (TurretStatusBar* bar = statusBar.Get()) {
    bar->InteractAction.Subscribe<&TurretController::InteractReaction>(this);
  }
}

void TurretController::OnDisable() {
  GameManager::StartInvasionAction.Unsubscribe<&TurretController::InvasionReaction>(this);
  GameManager::StartPeriodAction.Unsubscribe<&TurretController::PeriodReaction>(this);
  GameManager::StartTutorialAction.Unsubscribe<&TurretController::PeriodReaction>(this);
  UserInterface::GamePanelController::ReloadTurretAction
      .Unsubscribe<&TurretController::ReloadTurret>(this);
  if (TurretStatusBar* bar = statusBar.Get()) {
    bar->InteractAction.Unsubscribe<&TurretController::InteractReaction>(this);
  }
}

void TurretController::OnDestroy() {
  if (auto* tweens = GetScene().FindService<engine::TweenManager>()) {
    if (engine::SceneObject* body = turretBody.Get()) {
      tweens->Kill(*body);
    }
  }
  // The base gives back the root room reserved for the shells, so the override must still call it.
  TurretGun::OnDestroy();
}

int TurretController::Level() const {
  return hex_ != nullptr ? hex_->GetHexLevel() : 0;
}

void TurretController::Init(std::shared_ptr<Common::Hex> hex) {
  // Stored first, because both ConfigureTurret and the bar's Init read the level from the record.
  hex_ = std::move(hex);
  ConfigureTurret();
  if (TurretStatusBar* bar = statusBar.Get()) {
    bar->Init(*this);
  }
}

void TurretController::ConfigureTurret() {
  if (engine::Visual* tint = turretRenderer.Get(); tint != nullptr && gameStorageSO != nullptr) {
    tint->color = gameStorageSO->GameBaseParameters().GradeColor(Level());
  }
}

// Called from the button that the bar sets up, where the castle gate and the price are dealt with;
// neither is checked again here.
void TurretController::Upgrade() {
  SoundManagerCode::SoundManager::PlaySomeSoundOnceAtPosition.Raise(
      SoundManagerCode::SoundType::Upgrade, Owner().Position());
  if (engine::SceneObject* body = turretBody.Get()) {
    Effects::UpgradeShake::Play(*body, shakeTime);
  }
  if (hex_ != nullptr) {
    // The level must rise before the recolour and the bar's Init below, or both would show the old
    // one.
    hex_->UpgradeHex();
  }
  ConfigureTurret();
  if (TurretStatusBar* bar = statusBar.Get()) {
    bar->Init(*this);
  }
}

void TurretController::InteractReaction(bool status) {
  engine::Visual* ring = contactImage.Get();
  if (ring == nullptr) {
    return;
  }
  ring->color = status ? borderColor : engine::Color::White();
  const float scale = status ? kRingContactScale : 1.0f;
  auto& tweens = GetScene().Service<engine::TweenManager>();
  // Ends a tween still running from the last change, which would otherwise pull the same scale
  // toward another size.
  tweens.Kill(ring->Owner());
  // The goal comes from the stored scale, not the current one, so repeated visits never add up. A
  // ring of (2, 1, 2) grows to (2.4, 1, 2.4) and returns to (2, 1, 2); its height is left alone.
  tweens.Scale(ring->Owner(), ringScale_ * glm::vec3(scale, 1, scale), kRingTime);
}

void TurretController::PeriodReaction() {
  StopGun();
  if (engine::SceneObject* zone = contactPoint.Get()) {
    zone->SetActive(true);
  }
}

void TurretController::InvasionReaction() {
  StartSearching();
  if (engine::SceneObject* zone = contactPoint.Get()) {
    zone->SetActive(false);
  }
}

}  // namespace Tower

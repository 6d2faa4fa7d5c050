/*
 * Ties a tower's gun to the day cycle, to its upgrade bar and to the record of its tile. An
 * invasion's start sets the gun searching and hides the upgrade zone; a period's or a tutorial's
 * start reverses both. The level is read from the tile record each time, so the looks and the bar
 * have to be refreshed after it changes. A purchase at the bar comes back here through Upgrade(),
 * which does that refresh.
 */
#include "game/defence/TurretController.h"

#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameStorage.h"
#include "game/core/Hex.h"
#include "game/core/LevelParts.h"
#include "game/defence/TurretStatusBar.h"
#include "game/effects/BuildingUpgrade.h"
#include "game/effects/ContactRing.h"
#include "game/lifecycle/GameManager.h"
#include "game/ui/GamePanelController.h"

namespace Tower {

using Common::GameManager;

// The channels are given this object's address, so each subscription made here needs its
// counterpart in OnDisable().
void TurretController::OnEnable() {
  GameManager::StartInvasionAction.Subscribe<&TurretController::InvasionReaction>(this);
  GameManager::StartPeriodAction.Subscribe<&TurretController::PeriodReaction>(this);
  GameManager::StartTutorialAction.Subscribe<&TurretController::PeriodReaction>(this);
  UserInterface::GamePanelController::ReloadTurretAction.Subscribe<&TurretController::ReloadTurret>(
      this);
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
    // Tweens on the body are ended before the tower goes; the base version must still run, as this
    // override replaces it.
    if (engine::SceneObject* body = turretBody.Get()) {
      tweens->Kill(*body);
    }
  }
  TurretGun::OnDestroy();
}

int TurretController::Level() const {
  // A tower not yet set up on a tile counts as level 0.
  return hex_ != nullptr ? hex_->GetHexLevel() : 0;
}

void TurretController::Init(std::shared_ptr<Common::Hex> hex) {
  // Stored first, because both ConfigureTurret() and the bar's Init() read the level through it.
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
  Common::LevelParts::ShowOn(turretBody.Get(), Level());
}

void TurretController::Upgrade() {
  Effects::BuildingUpgrade::Run(Owner().Position(), turretBody.Get(), shakeTime, hex_.get());
  // Comes after Run(), which is handed the tile record, so that the colour, the parts and the
  // bar's label show the level as Run() leaves it.
  ConfigureTurret();
  if (TurretStatusBar* bar = statusBar.Get()) {
    bar->Init(*this);
  }
}

void TurretController::InteractReaction(bool status) {
  engine::SceneObject* ring = contactImage ? &contactImage->Owner() : nullptr;
  if (status) {
    ring_.Touch(ring, borderColor);
  } else {
    ring_.Release(ring);
  }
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

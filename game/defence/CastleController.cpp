/*
 * Runs the castle through days and invasions, driven by the channels it listens to while enabled.
 * Init hands it the tile's record, and the level read from that record sets its hit points, its
 * visible cannons and its colour. An invasion refills castleHP_ and hides the upgrade zone; blows
 * then arrive through TakeDamage, which passes the new count to the bar. Upgrade is called from
 * the bar's button, refreshes body and bar, and ends the tutorial step if one was waiting for it.
 */
#include "game/defence/CastleController.h"

#include <cmath>
#include <limits>

#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "engine/tween/TweenManager.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameStorage.h"
#include "game/core/Hex.h"
#include "game/core/LevelParts.h"
#include "game/defence/CastleContactPoint.h"
#include "game/defence/CastleStatusBar.h"
#include "game/defence/CastleTurretController.h"
#include "game/effects/BuildingUpgrade.h"
#include "game/effects/ContactRing.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/ui/TutorialStorage.h"
#include "game/ui/TutorialSystem.h"

namespace Castle {

using Common::GameManager;
using UserInterface::TutorialSystem;

void CastleController::Awake() {
  if (dependencyContainerSO != nullptr) {
    dependencyContainerSO->SetCastleController(this);
  }
}

// Each subscription has its twin in OnDisable, so a change to one list needs the same change in
// the other. The bar's channel is joined only if statusBar is already set when the castle is
// enabled.
void CastleController::OnEnable() {
  GameManager::StartInvasionAction.Subscribe<&CastleController::StartInvasionReaction>(this);
  GameManager::StartPeriodAction.Subscribe<&CastleController::StartPeriodReaction>(this);
  GameManager::StartTutorialAction.Subscribe<&CastleController::StartPeriodReaction>(this);
  TutorialSystem::StartUpgradeHexAction.Subscribe<&CastleController::StartUpgradeStepReaction>(
      this);
  DamageCastleAction.Subscribe<&CastleController::TakeDamage>(this);
  if (CastleStatusBar* bar = statusBar.Get()) {
    bar->InteractAction.Subscribe<&CastleController::InteractReaction>(this);
  }
}

void CastleController::OnDisable() {
  GameManager::StartInvasionAction.Unsubscribe<&CastleController::StartInvasionReaction>(this);
  GameManager::StartPeriodAction.Unsubscribe<&CastleController::StartPeriodReaction>(this);
  GameManager::StartTutorialAction.Unsubscribe<&CastleController::StartPeriodReaction>(this);
  TutorialSystem::StartUpgradeHexAction.Unsubscribe<&CastleController::StartUpgradeStepReaction>(
      this);
  DamageCastleAction.Unsubscribe<&CastleController::TakeDamage>(this);
  if (CastleStatusBar* bar = statusBar.Get()) {
    bar->InteractAction.Unsubscribe<&CastleController::InteractReaction>(this);
  }
}

// Ends the tweens on the body, the pointer and the ring, so that none started for the castle
// outlives it.
void CastleController::OnDestroy() {
  auto* tweens = GetScene().FindService<engine::TweenManager>();
  if (tweens == nullptr) {
    return;
  }
  if (engine::SceneObject* body = castleBody.Get()) {
    tweens->Kill(*body);
  }
  if (engine::Visual* image = upgradeImage.Get()) {
    tweens->Kill(*image);
    tweens->Kill(image->Owner());
  }
  ring_.Stop(RingObject());
}

void CastleController::Init(std::shared_ptr<Common::Hex> hex) {
  // Stored first, because ConfigureCastle, the bar and the cannons' setup below depend on the
  // level, which comes from this record. castleHP_ is not touched, so a repeated Init heals
  // nothing.
  hex_ = std::move(hex);
  ConfigureCastle();
  if (CastleStatusBar* bar = statusBar.Get()) {
    bar->Init(*this);
    // A missing storage counts as a finished tutorial and shows the bar. Otherwise the bar stays
    // hidden until StartUpgradeStepReaction turns it on.
    const bool finished = tutorialStorageSO == nullptr || playerStorageSO == nullptr ||
                          tutorialStorageSO->IsTutorialFinished(playerStorageSO->ConcretePlayer());
    bar->Owner().SetActive(finished);
  }
  for (const auto& ref : castleTurrets) {
    if (Tower::CastleTurretController* cannon = ref.Get()) {
      cannon->Init(*this);
    }
  }
}

int CastleController::Level() const {
  return hex_ != nullptr ? hex_->GetHexLevel() : 0;
}

int CastleController::MaxHP() const {
  // Summed in long long, as large tunings can pass the int range: 1000000 + 1000000 * 2147 is
  // already too much and is capped. With the defaults, level 3 gives 150 + 20 * 3 = 210.
  const long long hp = static_cast<long long>(baseHP) +
                       static_cast<long long>(additionalHP) * static_cast<long long>(Level());
  return hp > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                              : static_cast<int>(hp < 0 ? 0 : hp);
}

CastleController::ContactReservation CastleController::GetFreeCP(glm::vec3 position) {
  CastleContactPoint* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const auto& ref : contactPoints) {
    CastleContactPoint* point = ref.Get();
    if (point == nullptr || !point->IsFree()) {
      continue;
    }
    const float distance = glm::distance(point->GetCP().Position(), position);
    // The strict comparison keeps the earlier point on a tie.
    if (best == nullptr || distance < bestDistance) {
      best = point;
      bestDistance = distance;
    }
  }
  if (best == nullptr) {
    return {};
  }
  best->TakePoint();
  engine::Ref<CastleContactPoint> taken(best);
  // The action holds a Ref rather than a pointer, so it does nothing if the point is gone by the
  // time the enemy gives it back. Call it once per reservation: ReleasePoint does not check who
  // holds the point.
  return {engine::Ref<engine::SceneObject>(best->GetCP()), [taken] {
            if (CastleContactPoint* point = taken.Get()) {
              point->ReleasePoint();
            }
          }};
}

void CastleController::StartInvasionReaction() {
  // Must come before InitInvasion, which reads the refilled count back and keeps it as the full
  // length of the bar.
  castleHP_ = MaxHP();
  if (CastleStatusBar* bar = statusBar.Get()) {
    bar->InitInvasion();
  }
  if (engine::SceneObject* zone = contactPoint.Get()) {
    zone->SetActive(false);
  }
}

void CastleController::StartPeriodReaction() {
  if (engine::SceneObject* zone = contactPoint.Get()) {
    zone->SetActive(true);
  }
}

void CastleController::TakeDamage(int damage) {
  const int before = castleHP_;
  // Widened so that the subtraction cannot overflow. With 10 points left, a blow of 15 gives -5,
  // which is stored as 0.
  const long long after = static_cast<long long>(castleHP_) - damage;
  castleHP_ = after <= 0
                  ? 0
                  : static_cast<int>(std::min<long long>(after, std::numeric_limits<int>::max()));
  if (CastleStatusBar* bar = statusBar.Get()) {
    bar->ChangeHP(castleHP_);
  }
  // Raised only on the step from above zero to zero, so further blows on a fallen castle stay
  // silent until an invasion refills it. Before the first invasion castleHP_ is 0, so a blow then
  // raises nothing either.
  if (before > 0 && castleHP_ == 0) {
    GameManager::GameFallAction.Raise();
  }
}

void CastleController::ConfigureCastle() {
  for (size_t i = 0; i < castleTurrets.size(); ++i) {
    if (Tower::CastleTurretController* cannon = castleTurrets[i].Get()) {
      // Index against level: at level 2 the cannons 0 and 1 are shown and the rest hidden.
      cannon->ShowTurret(static_cast<int>(i) < Level());
    }
  }
  if (engine::Visual* tint = castleRenderer.Get(); tint != nullptr && gameStorageSO != nullptr) {
    tint->color = gameStorageSO->GameBaseParameters().GradeColor(Level());
  }
  Common::LevelParts::ShowOn(castleBody.Get(), Level());
}

void CastleController::Upgrade() {
  Effects::BuildingUpgrade::Run(Owner().Position(), castleBody.Get(), shakeTime, hex_.get());
  // Colour, cannons and the bar's text are all taken from the level, so they are refreshed after
  // the upgrade has run on the record.
  ConfigureCastle();
  if (CastleStatusBar* bar = statusBar.Get()) {
    bar->Init(*this);
  }
  if (needUpgradeReaction_) {
    // Cleared before the raise, so a listener that starts another upgrade step at once does not
    // have its flag wiped here.
    needUpgradeReaction_ = false;
    StopTutorialHighlight();
    TutorialSystem::FinishTutorialStepAction.Raise();
  }
}

void CastleController::StopTutorialHighlight() {
  auto& tweens = GetScene().Service<engine::TweenManager>();
  if (engine::Visual* image = upgradeImage.Get()) {
    tweens.Kill(*image);
    image->Owner().SetActive(false);
  }
  ring_.Calm(RingObject());
}

void CastleController::StartUpgradeStepReaction(glm::vec2 position) {
  if (hex_ == nullptr) {
    return;
  }
  const glm::vec2 own(hex_->GetHexPosition());
  const glm::vec2 gap = own - position;
  // Compares squared lengths, so 1e-10 means a distance of 0.00001: the step is meant for this
  // castle only if the position is its own tile's, give or take rounding.
  if (gap.x * gap.x + gap.y * gap.y >= 1e-10f) {
    return;
  }
  if (tutorialStorageSO != nullptr) {
    tutorialStorageSO->SetTutorialTarget(RingObject());
  }
  // Init may have hidden the bar for the tutorial, yet this step needs its button.
  if (CastleStatusBar* bar = statusBar.Get()) {
    bar->Owner().SetActive(true);
    bar->StartPeriodReaction();
  }
  auto& tweens = GetScene().Service<engine::TweenManager>();
  if (engine::Visual* image = upgradeImage.Get()) {
    image->Owner().SetActive(true);
    tweens.GradientColor(*image, tutorialStepGradient, gradientIntensity).SetLoops(-1);
  }
  ring_.Pulse(RingObject(), tutorialStepGradient, gradientIntensity);
  needUpgradeReaction_ = true;
}

void CastleController::InteractReaction(bool status) {
  if (status) {
    ring_.Touch(RingObject(), borderColor);
  } else {
    ring_.Release(RingObject());
  }
}

// Null when the ring's visual is unset or gone; callers pass that on unchecked to ring_ and the
// tutorial storage.
engine::SceneObject* CastleController::RingObject() const {
  engine::Visual* ring = contactImage.Get();
  return ring != nullptr ? &ring->Owner() : nullptr;
}

}  // namespace Castle

/*
 * Adapts the shared upgrade bar to one tower. Init() binds the bar to the tower and writes its
 * label, and runs again after each upgrade. ConfigureButton(), called by the base when the hero
 * enters or the coins change, tests the castle's level first and only then offers a price.
 */
#include "game/defence/TurretStatusBar.h"

#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/core/GameStorage.h"
#include "game/core/Hex.h"
#include "game/core/Texts.h"
#include "game/defence/TurretController.h"

namespace Tower {

void TurretStatusBar::OnDestroy() {
  if (auto* tweens = GetScene().FindService<engine::TweenManager>()) {
    if (engine::UiSlider* slider = shotSlider.Get()) {
      tweens->Kill(slider->Owner());
    }
  }
}

void TurretStatusBar::Init(TurretController& turret) {
  // While the world UI is switched off the container stays hidden; SwitchOnUI() shows it later.
  if (CanShowUI()) {
    SetShown(barContainer, true);
  }
  concreteTurret_ = turret;
  if (engine::UiText* text = levelText.Get()) {
    const Common::TextTable& texts = Common::Texts::Of(GetScene());
    const int level = turret.ConcreteHex() != nullptr ? turret.ConcreteHex()->GetHexLevel() : 0;
    text->SetText(Common::TextTable::Fill(
        Common::TextTable::Fill(texts.Get("bar.towerLevel"), "name", texts.Get("building.Tower")),
        "level", std::to_string(level)));
  }
}

void TurretStatusBar::StartInvasionReaction() {
  if (engine::UiSlider* slider = shotSlider.Get()) {
    slider->SetValueWithoutNotify(1);
  }
  if (engine::UiText* text = shotText.Get()) {
    text->SetText(std::to_string(concreteTurret_ ? concreteTurret_->MaxShots : 0));
  }
  SetShown(progressPanel, false);
}

void TurretStatusBar::ConfigureButton() {
  TurretController* turret = concreteTurret_.Get();
  if (turret == nullptr || turret->ConcreteHex() == nullptr) {
    return;
  }
  const int level = turret->ConcreteHex()->GetHexLevel();
  const Common::BuildingSettings* settings =
      gameStorageSO != nullptr
          ? gameStorageSO->GetConcreteBuildingSettings(Environment::HexType::Tower)
          : nullptr;
  // Without settings a dependency of 1 applies: a tower at level 2 then needs the castle at 3.
  const int dependency = settings != nullptr ? settings->CastleDependency : 1;
  if (!GateByCastle(level, dependency)) {
    return;
  }
  OfferUpgrade(settings != nullptr ? settings->UpgradePrice(level) : 0, [this] {
    // Looked up when the click runs, so the upgrade goes to the tower bound at that moment.
    if (TurretController* target = concreteTurret_.Get()) {
      target->Upgrade();
    }
  });
}

}  // namespace Tower

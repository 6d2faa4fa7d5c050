/*
 * Fills the castle's bar with its name and level, its hit points and its upgrade offer. The castle
 * calls in: Init on setup and after each upgrade, InitInvasion once its points are refilled, then
 * ChangeHP at every blow. The way back is the button, whose action calls the castle's Upgrade.
 */
#include "game/defence/CastleStatusBar.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/core/GameStorage.h"
#include "game/core/Texts.h"
#include "game/defence/CastleController.h"

namespace Castle {

void CastleStatusBar::OnDestroy() {
  if (auto* tweens = GetScene().FindService<engine::TweenManager>()) {
    if (engine::UiSlider* slider = hpSlider.Get()) {
      tweens->Kill(slider->Owner());
    }
  }
}

void CastleStatusBar::Init(CastleController& castle) {
  concreteCastle_ = castle;
  // Stays empty without a storage or castle settings; the level is still written.
  std::string name;
  if (gameStorageSO != nullptr) {
    if (const auto* settings =
            gameStorageSO->GetConcreteBuildingSettings(Environment::HexType::Castle)) {
      name = settings->BuildingName;
    }
  }
  if (engine::UiText* text = levelText.Get()) {
    const std::string& form = Common::Texts::Of(GetScene()).Get("bar.castleLevel");
    text->SetText(Common::TextTable::Fill(Common::TextTable::Fill(form, "name", name), "level",
                                          std::to_string(castle.Level())));
  }
}

void CastleStatusBar::InitInvasion() {
  CastleController* castle = concreteCastle_.Get();
  // Kept as the divisor for ChangeHP, so the bar measures against the points at the invasion's
  // start.
  startHP_ = castle != nullptr ? castle->CastleHPInfo() : 0;
  if (engine::UiSlider* slider = hpSlider.Get()) {
    slider->SetValueWithoutNotify(1);
  }
  if (engine::UiText* text = hpText.Get()) {
    text->SetText(std::to_string(startHP_));
  }
}

void CastleStatusBar::ChangeHP(int hp) {
  if (engine::UiSlider* slider = hpSlider.Get()) {
    // With 210 points at the start, 84 left puts the slider at 0.4. The test avoids dividing by
    // zero before any invasion has set startHP_.
    slider->SetValueWithoutNotify(
        startHP_ > 0 ? static_cast<float>(hp) / static_cast<float>(startHP_) : 0.0f);
  }
  if (engine::UiText* text = hpText.Get()) {
    text->SetText(std::to_string(hp));
  }
}

void CastleStatusBar::ConfigureButton() {
  CastleController* castle = concreteCastle_.Get();
  if (castle == nullptr) {
    return;
  }
  const Common::BuildingSettings* settings =
      gameStorageSO != nullptr
          ? gameStorageSO->GetConcreteBuildingSettings(Environment::HexType::Castle)
          : nullptr;
  const int price = settings != nullptr ? settings->UpgradePrice(castle->Level()) : 0;
  // The price is worked out now, for the present level, but the castle is looked up again when the
  // action runs, so a castle gone by then is not upgraded.
  OfferUpgrade(price, [this] {
    if (CastleController* target = concreteCastle_.Get()) {
      target->Upgrade();
    }
  });
}

}  // namespace Castle

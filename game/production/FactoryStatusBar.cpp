/*
 * Shows a factory's kind, stock and level on its bar and offers the next upgrade. Init ties the
 * bar to a factory and fills it in; after that the factory sends new stock figures through
 * SetCount. An accepted upgrade goes to FactoryController::Upgrade, which calls Init again and so
 * refreshes the level text.
 */
#include "game/production/FactoryStatusBar.h"

#include <string>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/Texts.h"
#include "game/production/FactoryController.h"
#include "game/production/FactorySettings.h"
#include "game/resources/ResourcesStorage.h"

namespace Factory {

void FactoryStatusBar::Init(FactoryController& factory) {
  concreteFactory_ = &factory;
  if (CanShowUI()) {
    SetShown(barContainer, true);
  }
  if (engine::UiImage* icon = resourceIcon.Get();
      icon != nullptr && resourcesStorageSO != nullptr) {
    icon->SetIcon(std::string(resourcesStorageSO->GetResourceSprite(factory.FactoryType)));
  }
  SetCount(factory.Stock());
  if (engine::UiText* text = levelText.Get()) {
    const FactorySettings* settings = factory.GetConcreteFactorySettings();
    // A factory without settings gets an empty name, and the level is still shown.
    const std::string name = settings != nullptr ? settings->FactoryName : std::string();
    const std::string& form = Common::Texts::Of(GetScene()).Get("bar.factoryLevel");
    text->SetText(Common::TextTable::Fill(Common::TextTable::Fill(form, "name", name), "level",
                                          std::to_string(factory.Level())));
  }
}

void FactoryStatusBar::SetCount(int count) {
  if (engine::UiText* text = resourceCount.Get()) {
    text->SetText(std::to_string(count));
  }
}

void FactoryStatusBar::ConfigureButton() {
  FactoryController* factory = concreteFactory_.Get();
  const FactorySettings* settings =
      factory != nullptr ? factory->GetConcreteFactorySettings() : nullptr;
  // Covers both a factory that is gone and one without settings, so factory can be used unchecked
  // below.
  if (settings == nullptr) {
    return;
  }
  const int level = factory->Level();
  if (!GateByCastle(level, settings->CastleDependency)) {
    return;
  }
  // The price is fixed for the current level when the offer is made. The callback looks the
  // factory up again, because it may be gone by the time the offer is accepted.
  OfferUpgrade(settings->UpgradePrice(level), [this] {
    if (FactoryController* target = concreteFactory_.Get()) {
      target->Upgrade();
    }
  });
}

}  // namespace Factory

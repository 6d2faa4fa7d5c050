#include "game/production/FactoryStatusBar.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/Hex.h"
#include "game/core/Player.h"
#include "game/core/Tags.h"
#include "game/effects/SoundManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/production/FactoryController.h"
#include "game/production/FactorySettings.h"
#include "game/resources/ResourcesStorage.h"
#include "game/world/VideoMaker.h"

namespace Factory {

using Environment::VideoMaker;

void FactoryStatusBar::OnEnable() {
  ScalePanel(0.0f, kHideTime);
  VideoMaker::SwitchOffAllUIAction.Subscribe<&FactoryStatusBar::SwitchOffUI>(this);
  VideoMaker::SwitchOnAllUIAction.Subscribe<&FactoryStatusBar::SwitchOnUI>(this);
}

void FactoryStatusBar::OnDisable() {
  VideoMaker::SwitchOffAllUIAction.Unsubscribe<&FactoryStatusBar::SwitchOffUI>(this);
  VideoMaker::SwitchOnAllUIAction.Unsubscribe<&FactoryStatusBar::SwitchOnUI>(this);
}

void FactoryStatusBar::Init(FactoryController& factory) {
  concreteFactory_ = &factory;
  if (canShowUI_) {
    if (engine::SceneObject* bar = barContainer.Get()) {
      bar->SetActive(true);
    }
  }
  if (engine::UiImage* icon = resourceIcon.Get();
      icon != nullptr && resourcesStorageSO != nullptr) {
    icon->SetIcon(std::string(resourcesStorageSO->GetResourceSprite(factory.FactoryType)));
  }
  SetCount(factory.Stock());
  if (engine::UiText* text = levelText.Get()) {
    const FactorySettings* settings = factory.GetConcreteFactorySettings();
    const std::string name = settings != nullptr ? settings->FactoryName : std::string();
    text->SetText(name + "\n" + kLevelWord + std::to_string(factory.Level()));
  }
}

void FactoryStatusBar::SetCount(int count) {
  if (engine::UiText* text = resourceCount.Get()) {
    text->SetText(std::to_string(count));
  }
}

int FactoryStatusBar::CastleLevel() const {
  return playerStorageSO != nullptr ? playerStorageSO->ConcretePlayer().GetCastleLevel() : 0;
}

int FactoryStatusBar::Coins() const {
  return playerStorageSO != nullptr ? playerStorageSO->ConcretePlayer().GetCoinInfo() : 0;
}

void FactoryStatusBar::ConfigureButton() {
  FactoryController* factory = concreteFactory_.Get();
  const FactorySettings* settings =
      factory != nullptr ? factory->GetConcreteFactorySettings() : nullptr;
  if (settings == nullptr) {
    return;
  }
  const int level = factory->Level();
  const bool allowed = settings->CastleAllowsUpgrade(level, CastleLevel());
  if (engine::SceneObject* normal = normalMode.Get()) {
    normal->SetActive(allowed);
  }
  if (engine::SceneObject* castle = needCastleMode.Get()) {
    castle->SetActive(!allowed);
  }
  if (!allowed) {
    if (engine::UiText* text = castlrLevelText.Get()) {
      text->SetText(std::string(kLevelWord) + " " +
                    std::to_string(int64_t{level} + settings->CastleDependency));
    }
    return;
  }
  price_ = settings->UpgradePrice(level);
  if (engine::UiText* cost = upgradeCost.Get()) {
    cost->SetText(std::to_string(price_));
  }
  if (engine::UiButton* button = upgradeButton.Get()) {
    button->SetInteractable(Coins() >= price_);
    button->OnClicked().RemoveAllListeners();
    button->OnClicked().AddListener([this] { Press(); });
  }
}

void FactoryStatusBar::Press() {
  FactoryController* factory = concreteFactory_.Get();
  const FactorySettings* settings =
      factory != nullptr ? factory->GetConcreteFactorySettings() : nullptr;
  // The button was set up when the hero came; coins spent since (or a castle that fell back)
  // must not buy the upgrade for less.
  if (settings == nullptr || Coins() < price_ ||
      !settings->CastleAllowsUpgrade(factory->Level(), CastleLevel())) {
    ConfigureButton();
    return;
  }
  SoundManagerCode::SoundManager::PlaySomeSoundOnce.Raise(SoundManagerCode::SoundType::ButtonClick);
  playerStorageSO->ConcretePlayer().GetResource(Common::ResourceType::Coin, price_);
  factory->Upgrade();
  ConfigureButton();
}

void FactoryStatusBar::ShowBar() {
  ScalePanel(1.0f, kShowTime);
}

void FactoryStatusBar::HideBar() {
  ScalePanel(0.0f, kHideTime);
}

void FactoryStatusBar::ScalePanel(float to, float seconds) {
  if (engine::SceneObject* panel = interactionPanel.Get()) {
    auto& tweens = GetScene().Service<engine::TweenManager>();
    tweens.Kill(*panel);
    tweens.Scale(*panel, to, seconds);
  }
}

void FactoryStatusBar::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().CompareTag(Common::Tags::Player)) {
    return;
  }
  ConfigureButton();
  ShowBar();
  InteractAction.Raise(true);
}

void FactoryStatusBar::OnTriggerExit(engine::Collider& other) {
  if (!other.Owner().CompareTag(Common::Tags::Player)) {
    return;
  }
  HideBar();
  InteractAction.Raise(false);
}

void FactoryStatusBar::SwitchOffUI() {
  canShowUI_ = false;
  if (engine::SceneObject* bar = barContainer.Get()) {
    bar->SetActive(false);
  }
}

void FactoryStatusBar::SwitchOnUI() {
  canShowUI_ = true;
  if (engine::SceneObject* bar = barContainer.Get()) {
    bar->SetActive(true);
  }
}

}  // namespace Factory

#include "game/defence/CastleStatusBar.h"

#include <string>

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdManager.h"
#include "game/core/GameStorage.h"
#include "game/core/Player.h"
#include "game/core/Tags.h"
#include "game/defence/CastleController.h"
#include "game/effects/SoundManager.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/world/VideoMaker.h"

namespace Castle {

using Common::GameManager;
using Environment::VideoMaker;

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* target = object.Get()) {
    target->SetActive(shown);
  }
}

}  // namespace

void CastleStatusBar::OnEnable() {
  GameManager::StartPeriodAction.Subscribe<&CastleStatusBar::StartPeriodReaction>(this);
  GameManager::StartTutorialAction.Subscribe<&CastleStatusBar::StartPeriodReaction>(this);
  GameManager::StartInvasionAction.Subscribe<&CastleStatusBar::StartInvasionReaction>(this);
  VideoMaker::SwitchOffAllUIAction.Subscribe<&CastleStatusBar::SwitchOffUI>(this);
  VideoMaker::SwitchOnAllUIAction.Subscribe<&CastleStatusBar::SwitchOnUI>(this);
  ScalePanel(0, kCloseTime);  // the panel starts closed
}

void CastleStatusBar::OnDisable() {
  GameManager::StartPeriodAction.Unsubscribe<&CastleStatusBar::StartPeriodReaction>(this);
  GameManager::StartTutorialAction.Unsubscribe<&CastleStatusBar::StartPeriodReaction>(this);
  GameManager::StartInvasionAction.Unsubscribe<&CastleStatusBar::StartInvasionReaction>(this);
  VideoMaker::SwitchOffAllUIAction.Unsubscribe<&CastleStatusBar::SwitchOffUI>(this);
  VideoMaker::SwitchOnAllUIAction.Unsubscribe<&CastleStatusBar::SwitchOnUI>(this);
}

void CastleStatusBar::OnDestroy() {
  if (auto* tweens = GetScene().FindService<engine::TweenManager>()) {
    if (engine::UiSlider* slider = hpSlider.Get()) {
      tweens->Kill(slider->Owner());
    }
  }
}

void CastleStatusBar::Init(CastleController& castle) {
  concreteCastle_ = castle;
  std::string name;
  if (gameStorageSO != nullptr) {
    if (const auto* settings =
            gameStorageSO->GetConcreteBuildingSettings(Environment::HexType::Castle)) {
      name = settings->BuildingName;
    }
  }
  if (engine::UiText* text = levelText.Get()) {
    text->SetText(name + "\n" + "LV " + std::to_string(castle.Level()));
  }
}

void CastleStatusBar::InitInvasion() {
  CastleController* castle = concreteCastle_.Get();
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
    slider->SetValueWithoutNotify(
        startHP_ > 0 ? static_cast<float>(hp) / static_cast<float>(startHP_) : 0.0f);
  }
  if (engine::UiText* text = hpText.Get()) {
    text->SetText(std::to_string(hp));
  }
}

void CastleStatusBar::StartPeriodReaction() {
  SetShown(invasionPanel, false);
  SetShown(progressPanel, true);
}

void CastleStatusBar::StartInvasionReaction() {
  SetShown(invasionPanel, true);
  SetShown(progressPanel, false);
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
  price_ = settings != nullptr ? settings->UpgradePrice(castle->Level()) : 0;
  if (engine::UiText* cost = upgradeCost.Get()) {
    cost->SetText(std::to_string(price_));
  }
  engine::UiButton* button = upgradeButton.Get();
  if (button == nullptr) {
    return;
  }
  const int coins =
      playerStorageSO != nullptr ? playerStorageSO->ConcretePlayer().GetCoinInfo() : 0;
  button->SetInteractable(coins >= price_);
  button->OnClicked().RemoveAllListeners();
  button->OnClicked().AddListener([this] { BuyUpgrade(); });
}

void CastleStatusBar::BuyUpgrade() {
  CastleController* castle = concreteCastle_.Get();
  if (castle == nullptr || playerStorageSO == nullptr) {
    return;
  }
  SoundManagerCode::SoundManager::PlaySomeSoundOnce.Raise(SoundManagerCode::SoundType::ButtonClick);
  playerStorageSO->ConcretePlayer().GetResource(Common::ResourceType::Coin, price_);
  castle->Upgrade();
  OrvanAdManager::AdManager::Request("nat");
  ConfigureButton();
}

void CastleStatusBar::ShowBar() {
  ScalePanel(1, kOpenTime);
}

void CastleStatusBar::HideBar() {
  ScalePanel(0, kCloseTime);
}

void CastleStatusBar::ScalePanel(float to, float seconds) {
  if (engine::SceneObject* panel = interactionPanel.Get()) {
    auto& tweens = GetScene().Service<engine::TweenManager>();
    tweens.Kill(*panel);
    tweens.Scale(*panel, to, seconds);
  }
}

void CastleStatusBar::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner().CompareTag(Common::Tags::Player)) {
    return;
  }
  ConfigureButton();
  ShowBar();
  InteractAction.Raise(true);
}

void CastleStatusBar::OnTriggerExit(engine::Collider& other) {
  if (!other.Owner().CompareTag(Common::Tags::Player)) {
    return;
  }
  HideBar();
  InteractAction.Raise(false);
}

void CastleStatusBar::SwitchOffUI() {
  canShowUI_ = false;
  SetShown(barContainer, false);
}

void CastleStatusBar::SwitchOnUI() {
  canShowUI_ = true;
  SetShown(barContainer, true);
}

}  // namespace Castle

#pragma once

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class UiButton;
class UiSlider;
class UiText;
}  // namespace engine
namespace Common {
class GameStorage;
class PlayerStorage;
}  // namespace Common

namespace Castle {

class CastleController;

// The castle's world-space bar, on an object that also carries the upgrade zone's trigger.
// Between invasions it shows the castle's name and level ("LV " and the level on the second
// line) and, while the hero stands in the zone, the upgrade panel with the price and a button
// enabled only when he has the coins; during an invasion it shows the hit points as a bar and a
// number. It tells the castle when the hero enters or leaves.
class CastleStatusBar : public engine::Component {
 public:
  static constexpr float kOpenTime = 0.3f;
  static constexpr float kCloseTime = 0.2f;

  // Set up before the bar is created.
  Common::PlayerStorage* playerStorageSO = nullptr;
  const Common::GameStorage* gameStorageSO = nullptr;
  engine::Ref<engine::SceneObject> barContainer;
  engine::Ref<engine::SceneObject> interactionPanel;
  engine::Ref<engine::SceneObject> invasionPanel;
  engine::Ref<engine::SceneObject> progressPanel;
  engine::Ref<engine::UiSlider> hpSlider;
  engine::Ref<engine::UiText> hpText;
  engine::Ref<engine::UiButton> upgradeButton;
  engine::Ref<engine::UiText> upgradeCost;
  engine::Ref<engine::UiText> levelText;

  // The hero entered (true) or left (false) the upgrade zone.
  engine::Channel<bool> InteractAction;

  void Init(CastleController& castle);
  void InitInvasion();
  void ChangeHP(int hp);
  void StartPeriodReaction();
  void StartInvasionReaction();
  // The price of the next level, and the button's state and action.
  void ConfigureButton();
  void ShowBar();
  void HideBar();
  void SwitchOffUI();
  void SwitchOnUI();

  CastleController* ConcreteCastle() const { return concreteCastle_.Get(); }
  int StartHP() const { return startHP_; }
  int Price() const { return price_; }
  bool CanShowUI() const { return canShowUI_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void BuyUpgrade();
  void ScalePanel(float to, float seconds);

  engine::Ref<CastleController> concreteCastle_;
  int startHP_ = 0;
  int price_ = 0;
  bool canShowUI_ = true;
};

}  // namespace Castle

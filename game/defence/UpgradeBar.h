#pragma once

#include <functional>

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine
namespace Common {
class GameStorage;
class PlayerStorage;
}  // namespace Common

namespace Castle {

// What the castle's and the towers' world-space bars share: an object with the upgrade zone's
// trigger; the hero walking in opens the upgrade panel (after ConfigureButton) and tells the
// building, walking out closes it; a between-invasions and an invasion display switched by the
// day; every bar hidden while the world UI is switched off.
class UpgradeBar : public engine::Component {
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
  engine::Ref<engine::UiButton> upgradeButton;
  engine::Ref<engine::UiText> upgradeCost;
  engine::Ref<engine::UiText> levelText;

  // The hero entered (true) or left (false) the upgrade zone.
  engine::Channel<bool> InteractAction;

  virtual void StartPeriodReaction();
  virtual void StartInvasionReaction();
  // The price of the next level, and the button's state and action.
  virtual void ConfigureButton() = 0;
  void ShowBar();
  void HideBar();
  void SwitchOffUI();
  void SwitchOnUI();

  int Price() const { return price_; }
  bool CanShowUI() const { return canShowUI_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown);
  // Shows `price` on the button and enables it only with that many coins; a click plays the
  // click sound, takes the coins, runs `upgrade` and configures the button again.
  void OfferUpgrade(int price, std::function<void()> upgrade);

  int price_ = 0;
  bool canShowUI_ = true;

 private:
  void ScalePanel(float to, float seconds);
};

}  // namespace Castle

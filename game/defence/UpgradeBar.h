#pragma once

#include <functional>

#include "engine/core/Channel.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ResourceType.h"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine
namespace Common {
class GameStorage;
class PlayerStorage;
}  // namespace Common

namespace Castle {

// What the world-space bars of the castle, the towers and the factories share: an object with
// the upgrade zone's trigger; the hero walking in opens the upgrade panel (after
// ConfigureButton) and tells the building, walking out closes it; the upgrade button with its
// price; every bar hidden while the world UI is switched off. The castle's and the towers' bars
// also follow the day: a between-invasions and an invasion display.
//
// The button can only be pressed while the panel is open: it is switched off when the panel
// closes, so nothing (a gamepad's navigation, a script) buys from a closed panel. When the
// panel opens with the button on, the button is selected, so a gamepad's A (or Enter) buys.
// A button short of coins looks locked, not only darker: it turns `lockedButtonColor`, its
// price `lockedTextColor`, and `lockMark` (a padlock) shows on it where a usable one shows
// `upgradeMark` (an up arrow, which says what the button does). While the panel is open the
// offer is made again whenever the coins change, so coins that arrive (a sale, a reward) make
// the button usable without leaving the zone.
class UpgradeBar : public engine::Component {
 public:
  static constexpr float kOpenTime = 0.3f;
  static constexpr float kCloseTime = 0.2f;

  // `followsDay`: the bar switches its displays with the day (castle and towers).
  explicit UpgradeBar(bool followsDay = true) : followsDay_(followsDay) {}

  // Set up before the bar is created.
  Common::PlayerStorage* playerStorageSO = nullptr;
  const Common::GameStorage* gameStorageSO = nullptr;
  engine::Ref<engine::SceneObject> barContainer;
  engine::Ref<engine::SceneObject> interactionPanel;
  engine::Ref<engine::SceneObject> invasionPanel;
  engine::Ref<engine::SceneObject> progressPanel;
  engine::Ref<engine::SceneObject> normalMode;      // panel content when the upgrade is allowed
  engine::Ref<engine::SceneObject> needCastleMode;  // panel content when the castle is too low
  engine::Ref<engine::UiText> castlrLevelText;      // the castle level the upgrade needs
  engine::Ref<engine::UiButton> upgradeButton;
  engine::Ref<engine::UiText> upgradeCost;
  engine::Ref<engine::UiText> levelText;
  engine::Ref<engine::SceneObject> lockMark;
  engine::Ref<engine::SceneObject> upgradeMark;
  engine::Color buttonColor{0.25f, 0.62f, 0.3f, 1};
  engine::Color lockedButtonColor{0.38f, 0.4f, 0.44f, 1};
  engine::Color textColor = engine::Color::White();
  engine::Color lockedTextColor{1, 0.55f, 0.5f, 1};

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

  // The price the button asks for, as last worked out.
  int Price() const { return price_; }
  bool CanShowUI() const { return canShowUI_; }
  // The hero is in the zone (the panel is open or opening).
  bool IsOpen() const { return open_; }
  // The castle's level, which gates the upgrades of the other buildings: the level of the save
  // game's castle tile.
  int CastleLevel() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  // Makes the offer again after the coins changed while the panel is open.
  void LateUpdate() override;

  static void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown);
  // A building other than the castle at `level` may be upgraded once the castle is at level +
  // `dependency`. Shows the upgrade (true) or, while the castle is lower, the castle level needed
  // ("bar.needCastle", false).
  bool GateByCastle(int level, int dependency);
  // Shows `price` on the button and enables it only with that many coins. A click checks the
  // offer still holds (the coins and the castle, as they may have changed since the panel
  // opened; else it only configures the button again), then plays the click sound, takes the
  // coins, runs `upgrade`, asks for the native ad "nat" and configures the button again.
  void OfferUpgrade(int price, std::function<void()> upgrade);

 private:
  void Buy(const std::function<void()>& upgrade);
  int Coins() const;
  void ScalePanel(float to, float seconds);
  void FocusButton(bool focus);
  void ShowUsable(engine::UiButton& button, bool usable);
  void CoinsChangedReaction(Common::ResourceType type, int count);

  bool followsDay_;
  int price_ = 0;
  int neededCastle_ = 0;  // the castle level the offer was made for
  bool canShowUI_ = true;
  bool open_ = false;
  bool coinsChanged_ = false;
};

}  // namespace Castle

#pragma once

#include <string>

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Collider;
class UiButton;
class UiImage;
class UiText;
}  // namespace engine
namespace Common {
class GameStorage;
class PlayerStorage;
}  // namespace Common
namespace ResourcesCode {
class ResourcesStorage;
}

namespace Factory {

class FactoryController;

// The world-space bar over a factory: the product's icon, the stock, the name and "等级" with the
// level. When the hero steps into its trigger the interaction panel pops up with the upgrade
// button and its price, or, while the castle is too low, the castle level the upgrade needs.
// Pressing the button pays the coins and upgrades the factory. Price and button state are
// worked out when the hero comes and after an upgrade.
class FactoryStatusBar : public engine::Component {
 public:
  static constexpr float kShowTime = 0.3f;
  static constexpr float kHideTime = 0.2f;
  static constexpr const char* kLevelWord = "等级";

  // Set up before the bar is created.
  const ResourcesCode::ResourcesStorage* resourcesStorageSO = nullptr;
  Common::PlayerStorage* playerStorageSO = nullptr;
  const Common::GameStorage* gameStorageSO = nullptr;
  engine::Ref<engine::SceneObject> barContainer;      // always shown (unless UI is off)
  engine::Ref<engine::SceneObject> interactionPanel;  // scaled between 0 and 1
  engine::Ref<engine::SceneObject> normalMode;        // the upgrade is allowed
  engine::Ref<engine::SceneObject> needCastleMode;    // the castle is too low
  engine::Ref<engine::UiText> castlrLevelText;
  engine::Ref<engine::UiButton> upgradeButton;
  engine::Ref<engine::UiText> upgradeCost;
  engine::Ref<engine::UiText> levelText;
  engine::Ref<engine::UiText> resourceCount;
  engine::Ref<engine::UiImage> resourceIcon;

  // True when the hero enters the bar's trigger, false when he leaves.
  engine::Channel<bool> InteractAction;

  void Init(FactoryController& factory);
  void SetCount(int count);
  void ConfigureButton();
  void ShowBar();
  void HideBar();
  void SwitchOffUI();
  void SwitchOnUI();

  // The castle's level, which gates every upgrade: the level of the save game's castle tile.
  int CastleLevel() const;
  bool CanShowUI() const { return canShowUI_; }
  // The price the button asks for, as last worked out.
  int Price() const { return price_; }
  FactoryController* ConcreteFactory() const { return concreteFactory_.Get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void Press();
  int Coins() const;
  void ScalePanel(float to, float seconds);

  engine::Ref<FactoryController> concreteFactory_;
  int price_ = 0;
  bool canShowUI_ = true;
};

}  // namespace Factory

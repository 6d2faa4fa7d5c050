#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Collider;
class UiImage;
class UiText;
}  // namespace engine

namespace Market {

// The small bar over the market: the resource of the day and its multiplier ("x3"). It pops up
// while the hero is in its trigger.
class MarketStatusBar : public engine::Component {
 public:
  static constexpr float kShowTime = 0.3f;
  static constexpr float kHideTime = 0.2f;

  engine::Ref<engine::SceneObject> statusBar;  // the bar that is scaled
  engine::Ref<engine::UiImage> resourceIcon;
  engine::Ref<engine::UiText> bonusText;

  // The day's material and its multiplier. Without a material (the tutorial, a day without
  // goods) the bar has nothing to say and stays closed, its icon hidden.
  void Init(const std::string& sprite, int multiplier);
  void ShowBar();
  void HideBar();
  void SwitchOffUI();
  void SwitchOnUI();
  bool CanShowUI() const { return canShowUI_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  void ScaleBar(float to, float seconds);

  bool canShowUI_ = true;
  bool hasOffer_ = false;    // a resource of the day to show; until then the bar stays closed
  bool heroInside_ = false;  // the hero is in the bar's trigger
};

}  // namespace Market

/*
 * Opens and closes the market's small bar by scaling it, driven by the hero entering and leaving
 * the trigger. Two states are kept apart: the scale follows the hero and whether there is an
 * offer, while the active flag follows the global UI switch. Init sets the day's offer and can
 * open or close the bar under a hero who is already there.
 */
#include "game/production/MarketStatusBar.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/Tags.h"
#include "game/world/VideoMaker.h"

namespace Market {

using Environment::VideoMaker;

void MarketStatusBar::OnEnable() {
  ScaleBar(0.0f, kHideTime);
  VideoMaker::SwitchOffAllUIAction.Subscribe<&MarketStatusBar::SwitchOffUI>(this);
  VideoMaker::SwitchOnAllUIAction.Subscribe<&MarketStatusBar::SwitchOnUI>(this);
}

void MarketStatusBar::OnDisable() {
  VideoMaker::SwitchOffAllUIAction.Unsubscribe<&MarketStatusBar::SwitchOffUI>(this);
  VideoMaker::SwitchOnAllUIAction.Unsubscribe<&MarketStatusBar::SwitchOnUI>(this);
}

void MarketStatusBar::Init(const std::string& sprite, int multiplier) {
  // While the UI is switched off the bar must not come back just because a new day began.
  if (engine::SceneObject* bar = statusBar.Get(); bar != nullptr && canShowUI_) {
    bar->SetActive(true);
  }
  if (engine::UiText* text = bonusText.Get()) {
    text->SetText("x" + std::to_string(multiplier));
  }
  if (engine::UiImage* icon = resourceIcon.Get()) {
    icon->SetIcon(sprite);
    icon->Owner().SetActive(!sprite.empty());
  }
  hasOffer_ = !sprite.empty();
  // No new trigger event comes for a hero who is already inside, so the bar is brought up to date
  // here.
  if (heroInside_) {
    hasOffer_ ? ShowBar() : HideBar();
  }
}

void MarketStatusBar::ShowBar() {
  if (hasOffer_) {
    ScaleBar(1.0f, kShowTime);
  }
}

void MarketStatusBar::HideBar() {
  ScaleBar(0.0f, kHideTime);
}

void MarketStatusBar::ScaleBar(float to, float seconds) {
  if (engine::SceneObject* bar = statusBar.Get()) {
    auto& tweens = GetScene().Service<engine::TweenManager>();
    // A hero who leaves during the 0.3 seconds of opening would otherwise have two tweens pulling
    // the scale towards 1 and 0.
    tweens.Kill(*bar);
    tweens.Scale(*bar, to, seconds);
  }
}

void MarketStatusBar::OnTriggerEnter(engine::Collider& other) {
  if (other.Owner().CompareTag(Common::Tags::Player)) {
    heroInside_ = true;
    ShowBar();
  }
}

void MarketStatusBar::OnTriggerExit(engine::Collider& other) {
  if (other.Owner().CompareTag(Common::Tags::Player)) {
    heroInside_ = false;
    HideBar();
  }
}

void MarketStatusBar::SwitchOffUI() {
  canShowUI_ = false;
  if (engine::SceneObject* bar = statusBar.Get()) {
    bar->SetActive(false);
  }
}

void MarketStatusBar::SwitchOnUI() {
  canShowUI_ = true;
  if (engine::SceneObject* bar = statusBar.Get()) {
    // Activating does not open the bar: its scale is untouched, so a closed bar stays at zero.
    bar->SetActive(true);
  }
}

}  // namespace Market

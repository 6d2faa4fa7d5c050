/*
 * Fills the loading bar with a tween and loads the player once the tween completes. The progress
 * lives in loadingValue_; the slider only mirrors it, so the fill and the load work without a
 * slider too.
 */
#include "game/ui/PromoPanelController.h"

#include "engine/platform/AppInfo.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/lifecycle/PlayerStorage.h"

namespace UserInterface {

void PromoPanelController::Show() {
  buildVersionText_ = builVersionPrefixString + (appInfo != nullptr ? appInfo->Version() : "");
  if (engine::UiText* text = buildVersionText.Get()) {
    text->SetText(buildVersionText_);
  }
  PanelController::Show();
  // The reset comes before the new tween, whose getter reads loadingValue_. Killing the old fill
  // keeps two tweens from writing the same value.
  SetLoadingValue(0);
  fill_.Kill();
  fill_ = GetScene()
              .Service<engine::TweenManager>()
              .To<float>(
                  engine::TweenTarget(*this), [this] { return loadingValue_; },
                  [this](float value) { SetLoadingValue(value); }, 1.0f, fillingTime)
              .OnComplete([this] {
                if (playerStorageSO != nullptr) {
                  playerStorageSO->LoadPlayer();
                }
              });
}

void PromoPanelController::SetLoadingValue(float value) {
  loadingValue_ = value;
  if (engine::UiSlider* slider = loadingSlider.Get()) {
    slider->SetValue(value);
  }
}

bool PromoPanelController::Filling() const {
  return fill_.IsActive();
}

}  // namespace UserInterface

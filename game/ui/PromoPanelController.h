#pragma once

#include <string>

#include "engine/tween/TweenHandle.h"
#include "game/ui/PanelController.h"
#include "game/ui/PromoTuning.h"

namespace engine {
class AppInfo;
class UiSlider;
class UiText;
}  // namespace engine
namespace Common {
class PlayerStorage;
}

namespace UserInterface {

// The loading screen shown at start: tweens its loading bar from 0 to 1 over fillingTime seconds
// of game time and then loads the save game, which continues the start-up.
//
// The fill completes in the tween pass of a frame, never inside the show call, so everything that
// registers on the game start is in place before the save game loads. Showing the panel again
// restarts the fill (one load per completed fill). Hiding the panel does not stop a running fill.
class PromoPanelController : public PanelController, public PromoTuning {
 public:
  PromoPanelController() : PanelController(UIPanelType::Promo) {}

  Common::PlayerStorage* playerStorageSO = nullptr;
  const engine::AppInfo* appInfo = nullptr;
  // What the panel shows the bar and the version on; either may be unset.
  engine::Ref<engine::UiSlider> loadingSlider;
  engine::Ref<engine::UiText> buildVersionText;

  // The bar's value, 0 to 1.
  float LoadingValue() const { return loadingValue_; }
  const std::string& BuildVersionText() const { return buildVersionText_; }
  bool Filling() const;

  void Show() override;

 private:
  void SetLoadingValue(float value);

  float loadingValue_ = 0;
  std::string buildVersionText_;
  engine::TweenHandle fill_;
};

}  // namespace UserInterface

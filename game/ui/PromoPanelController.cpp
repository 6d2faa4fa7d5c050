#include "game/ui/PromoPanelController.h"

#include "engine/platform/AppInfo.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/lifecycle/PlayerStorage.h"

namespace UserInterface {

void PromoPanelController::Show() {
  buildVersionText_ = builVersionPrefixString + (appInfo != nullptr ? appInfo->Version() : "");
  PanelController::Show();
  loadingValue_ = 0;
  fill_.Kill();
  fill_ = GetScene()
              .Service<engine::TweenManager>()
              .To<float>(
                  engine::TweenTarget(*this), [this] { return loadingValue_; },
                  [this](float value) { loadingValue_ = value; }, 1.0f, fillingTime)
              .OnComplete([this] {
                if (playerStorageSO != nullptr) {
                  playerStorageSO->LoadPlayer();
                }
              });
}

bool PromoPanelController::Filling() const {
  return fill_.IsActive();
}

}  // namespace UserInterface

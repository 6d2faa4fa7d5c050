#pragma once

#include "engine/scene/Ref.h"
#include "game/core/RateUsResult.h"
#include "game/ui/PanelController.h"

namespace engine {
class AppInfo;
class UiButton;
class UrlOpener;
}  // namespace engine
namespace Common {
class PlayerStorage;
}

namespace UserInterface {

// Asks whether the player likes the game. Each answer stores the time of the attempt; only the
// good answer marks the player as rated and opens the store page ("market://details?id=" and the
// package identifier). The buttons hide only this panel, so what was under it stays.
class RateUsPanelController : public PanelController {
 public:
  static constexpr const char* kStoreLink = "market://details?id=";

  RateUsPanelController() : PanelController(UIPanelType::RateUs) {}

  Common::PlayerStorage* playerStorageSO = nullptr;
  const engine::AppInfo* appInfo = nullptr;
  engine::UrlOpener* urlOpener = nullptr;
  engine::Ref<engine::UiButton> goodButton;
  engine::Ref<engine::UiButton> notGoodButton;
  engine::Ref<engine::UiButton> closeGoodButton;

  void Answer(RateUsResult result);

  // A package identifier that may go into the store link: dot-separated names of letters,
  // digits and underscores.
  static bool IsPackageId(std::string_view id);

 protected:
  void Awake() override;

 private:
  void OpenStorePage();
};

}  // namespace UserInterface

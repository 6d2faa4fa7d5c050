#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "game/ui/PanelController.h"
#include "game/ui/ResultTuning.h"

namespace engine {
class UiButton;
class UiText;
}  // namespace engine
namespace Common {
class DependencyContainer;
class PlayerStorage;
}  // namespace Common

namespace UserInterface {

// Shown when the castle has fallen: the days survived ("7 days"), the best game so far with the
// date it ended (kept in the store, PlayerStorage::Best), a mark when this game is the new best,
// and the play-again button,
// which stays disabled for interactDellay seconds so a tap meant for the game cannot start a new
// one. Play again raises PlayerLoadedAction with the fresh save game the fall made. While the
// player may still be asked, a second button offers the rate-us panel on top.
class ResultPanelController : public PanelController, public ResultTuning {
 public:
  ResultPanelController() : PanelController(UIPanelType::LevelResult) {}

  const Common::DependencyContainer* dependencyContainerSO = nullptr;
  const Common::PlayerStorage* playerStorageSO = nullptr;
  engine::Ref<engine::UiText> resultText;
  engine::Ref<engine::UiText> bestText;
  engine::Ref<engine::UiText> newBestMark;  // its object shows only for a new best
  engine::Ref<engine::UiButton> playAgainButton;
  engine::Ref<engine::UiButton> rateUsButton;

  void Show() override;
  void PlayAgain();

 protected:
  void Awake() override;

 private:
  void ShowBest();
};

}  // namespace UserInterface

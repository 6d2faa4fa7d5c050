/*
 * Fills and shows the end-of-game panel. Awake wires the two buttons; each Show then plays the
 * defeat sound, locks the play-again button until a tween ends, and takes the day count from the
 * dependency container and the best result from the save-game holder, either of which may be
 * unset. The buttons leave by channels: play again raises PlayerLoadedAction and hides the panel,
 * while rate-us asks for its panel to be shown along with this one.
 */
#include "game/ui/ResultPanelController.h"

#include <string>

#include "engine/core/UtcText.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Texts.h"
#include "game/effects/SoundManager.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/ui/UIController.h"

namespace UserInterface {

using SoundManagerCode::SoundManager;
using SoundManagerCode::SoundType;

namespace {

void PlaySound(SoundType type) {
  // Raised only when someone subscribes, so the panel also works with no sound manager listening.
  if (SoundManager::PlaySomeSoundOnce.HasSubscribers()) {
    SoundManager::PlaySomeSoundOnce.Raise(type);
  }
}

}  // namespace

void ResultPanelController::Awake() {
  Init();
  if (engine::UiButton* button = playAgainButton.Get()) {
    // Clearing first leaves a single listener if Awake runs again; it also drops any that others
    // added to the button.
    button->OnClicked().RemoveAllListeners();
    button->OnClicked().AddListener([this] { PlayAgain(); });
  }
  if (engine::UiButton* button = rateUsButton.Get()) {
    button->OnClicked().RemoveAllListeners();
    button->OnClicked().AddListener([] {
      PlaySound(SoundType::ButtonClick);
      UIController::ShowUIPanelAlongAction.Raise(UIPanelType::RateUs);
    });
  }
}

void ResultPanelController::Show() {
  PanelController::Show();
  PlaySound(SoundType::Defeat);
  if (engine::UiButton* button = playAgainButton.Get()) {
    // Disabled before the tween starts, because the tween's completion is what enables it again.
    // The X scale reaches 1 after interactDellay seconds, so one tween is both the animation and
    // the timer.
    button->SetInteractable(false);
    engine::SceneObject& object = button->Owner();
    GetScene()
        .Service<engine::TweenManager>()
        .ScaleAxis(object, engine::Axis::X, 1.0f, interactDellay)
        .OnComplete([button] { button->SetInteractable(true); });
  }
  if (engine::UiButton* button = rateUsButton.Get()) {
    button->Owner().SetActive(playerStorageSO != nullptr && playerStorageSO->PlayerCanRate());
  }
  const int days = dependencyContainerSO != nullptr ? dependencyContainerSO->BestResult() : 0;
  if (engine::UiText* text = resultText.Get()) {
    text->SetText(Common::Texts::Of(GetScene()).Counted("result.days", "days", days));
  }
  ShowBest();
}

void ResultPanelController::ShowBest() {
  const Common::BestResultStore* best =
      playerStorageSO != nullptr ? &playerStorageSO->Best() : nullptr;
  const Common::TextTable& texts = Common::Texts::Of(GetScene());
  if (engine::UiText* text = bestText.Get()) {
    // A best of 0 days counts as no best: the line is hidden and its text is left as it was.
    text->Owner().SetActive(best != nullptr && best->Days() > 0);
    if (best != nullptr && best->Days() > 0) {
      // The date alone, as "2027-01-03": the day of the best is what a player remembers.
      const std::string date = engine::UtcText::Extended(best->When().ToTimePoint()).substr(0, 10);
      text->SetText(Common::TextTable::Fill(texts.Counted("result.best", "days", best->Days()),
                                            "date", date));
    }
  }
  if (engine::UiText* mark = newBestMark.Get()) {
    mark->SetText(texts.Get("result.newBest"));
    mark->Owner().SetActive(best != nullptr && best->LastWasNew());
  }
}

void ResultPanelController::PlayAgain() {
  PlaySound(SoundType::ButtonClick);
  Common::GameManager::PlayerLoadedAction.Raise();
  Hide();
}

}  // namespace UserInterface

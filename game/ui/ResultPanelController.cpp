#include "game/ui/ResultPanelController.h"

#include <string>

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
  if (SoundManager::PlaySomeSoundOnce.HasSubscribers()) {
    SoundManager::PlaySomeSoundOnce.Raise(type);
  }
}

}  // namespace

void ResultPanelController::Awake() {
  Init();
  if (engine::UiButton* button = playAgainButton.Get()) {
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
}

void ResultPanelController::PlayAgain() {
  PlaySound(SoundType::ButtonClick);
  Common::GameManager::PlayerLoadedAction.Raise();
  Hide();
}

}  // namespace UserInterface

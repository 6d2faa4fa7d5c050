/*
 * Runs the tutorial as a loop around the player's step counter. SelectStep picks the step, fills
 * the hint and hands the step to StartStep, which announces the goal on a channel or, if it is
 * already met, raises FinishTutorialStepAction. ReactToFinishStep answers that action by moving
 * the counter on and selecting again, until a step has to wait or the list ends. The loop
 * therefore depends on the subscriptions made in OnEnable.
 */
#include "game/ui/TutorialSystem.h"

#include <cstddef>
#include <glm/geometric.hpp>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/Hex.h"
#include "game/core/Player.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/resources/ResourcesStorage.h"
#include "game/ui/ScreensStorage.h"
#include "game/ui/TutorialStorage.h"

namespace UserInterface {

using Common::GameManager;

namespace {

// Grid positions are whole numbers: equal means the same cell.
constexpr float kSameCell = 1e-10f;

// Passes over an announcement nobody listens to. FinishTutorialStepAction is raised directly
// instead, as this class subscribes to it while enabled.
template <typename... Args>
void RaiseIfHeard(engine::Channel<Args...>& channel, Args... args) {
  if (channel.HasSubscribers()) {
    channel.Raise(args...);
  }
}

}  // namespace

void TutorialSystem::OnEnable() {
  GameManager::LevelStartAction.Subscribe<&TutorialSystem::ReactToLevelStart>(this);
  FinishTutorialStepAction.Subscribe<&TutorialSystem::ReactToFinishStep>(this);
}

void TutorialSystem::OnDisable() {
  GameManager::LevelStartAction.Unsubscribe<&TutorialSystem::ReactToLevelStart>(this);
  FinishTutorialStepAction.Unsubscribe<&TutorialSystem::ReactToFinishStep>(this);
}

void TutorialSystem::ReactToLevelStart() {
  // Hidden first, so a finished tutorial leaves no old hint standing; SelectStep shows the box
  // again if there is a step.
  ShowHint(nullptr);
  if (tutorialStorageSO != nullptr && !tutorialStorageSO->IsTutorialFinished()) {
    SelectStep();
  }
}

void TutorialSystem::ReactToFinishStep() {
  if (tutorialStorageSO == nullptr || playerStorageSO == nullptr) {
    return;
  }
  // Cleared before the next step is selected, because whatever answers the new announcement may
  // set its own target, which a later clear would wipe out.
  tutorialStorageSO->SetTutorialTarget(nullptr);
  playerStorageSO->ConcretePlayer().FinishTutorialStep();
  SelectStep();
}

void TutorialSystem::SelectStep() {
  // Reset up front so that every early return below leaves no active step.
  active_ = nullptr;
  if (tutorialStorageSO == nullptr || playerStorageSO == nullptr) {
    return;
  }
  Common::Player& player = playerStorageSO->ConcretePlayer();
  if (tutorialStorageSO->IsTutorialFinished(player)) {
    ShowHint(nullptr);
    if (!player.IsTutorialComplite()) {
      // Marked before the action is raised, so listeners already see a player who has finished.
      player.FinishTutorial();
      RaiseIfHeard(FinishAllTutorialAction);
    }
    return;
  }
  if (player.TutorialStep() < 0) {
    return;  // a damaged counter: no step to start
  }
  const auto index = static_cast<std::size_t>(player.TutorialStep());
  // Points into the storage's own vector, so it is valid only while that list stays in place. The
  // checks above keep the index within the list.
  active_ = &tutorialStorageSO->GetTutorial()[index];
  ShowHint(active_);
  // Comes last because a step already met can lead back into SelectStep and change active_.
  StartStep(*active_);
}

void TutorialSystem::StartStep(const TutorialStep& step) {
  const Common::Player& player = playerStorageSO->ConcretePlayer();
  const Common::ResourceType kind = step.GetResourceType();
  const int count = step.GetResourceCount();
  switch (step.GetTutorialType()) {
    case TutorialType::OpenHex: {
      const Common::Hex* hex = FindHex(step.GetHexPosition());
      // A tile that is not in the player's list counts as not open, so the step is announced.
      if (hex != nullptr && hex->GetHexState() == Environment::HexState::Open) {
        FinishTutorialStepAction.Raise();
      } else {
        RaiseIfHeard(StartOpenHexAction, step.GetHexPosition());
      }
      break;
    }
    case TutorialType::CollectResource:
      // With a count of 5, holding 4 announces the step and holding 5 finishes it.
      if (player.HaveResources(kind) < count) {
        RaiseIfHeard(StartCollectResourcesAction, kind, count);
      } else {
        FinishTutorialStepAction.Raise();
      }
      break;
    case TutorialType::SaleOfResources:
      // Any stock announces the sale, whatever the count.
      if (player.HaveResources(kind) != 0) {
        RaiseIfHeard(StartSaleResourcesAction, kind, count);
      } else {
        FinishTutorialStepAction.Raise();  // nothing to sell
      }
      break;
    case TutorialType::Upgrade: {
      const Common::Hex* hex = FindHex(step.GetHexPosition());
      if (hex != nullptr && hex->GetHexLevel() > 1) {
        FinishTutorialStepAction.Raise();
      } else {
        RaiseIfHeard(StartUpgradeHexAction, step.GetHexPosition());
      }
      break;
    }
    case TutorialType::None:
      break;  // waits on this step
  }
}

const Common::Hex* TutorialSystem::FindHex(glm::vec2 position) const {
  for (const auto& hex : playerStorageSO->ConcretePlayer().Hexs()) {
    if (hex == nullptr) {
      continue;
    }
    const glm::vec2 d = glm::vec2(hex->GetHexPosition()) - position;
    // This is the squared distance, so the limit allows an offset of just under 0.00001, while two
    // different whole-number cells give at least 1.
    if (glm::dot(d, d) < kSameCell) {
      return hex.get();
    }
  }
  return nullptr;
}

void TutorialSystem::ShowHint(const TutorialStep* step) {
  if (engine::SceneObject* box = hintContainer.Get()) {
    box->SetActive(step != nullptr);
  }
  if (step == nullptr || screensStorageSO == nullptr) {
    return;
  }
  if (engine::UiText* text = hintText.Get()) {
    text->SetText(
        screensStorageSO->TutorialText(step->GetTutorialType(), step->GetResourceCount()));
  }
  if (engine::UiImage* icon = hintIcon.Get()) {
    const bool onResource =
        step->GetResourceType() != Common::ResourceType::None && resourcesStorageSO != nullptr;
    // Switched off for a step without a resource, or the previous step's icon would stay in the
    // box.
    icon->Owner().SetActive(onResource);
    if (onResource) {
      icon->SetIcon(std::string(resourcesStorageSO->GetResourceSprite(step->GetResourceType())));
    }
  }
}

}  // namespace UserInterface

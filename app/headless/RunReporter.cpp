/*
 * Listens to the game's level, tutorial, period and invasion events, counts some of them and
 * prints a line for each when verbose. The constructor subscribes the handlers and the destructor
 * takes them back; each handler builds its text and passes it to Event. Summary prints the totals
 * in either mode. Player, tutorial and world are read through pointers that may be null, and the
 * figures taken from the player and the world then fall back to 0.
 */
#include "app/headless/RunReporter.h"

#include "engine/scene/Scene.h"
#include "game/core/EnumNames.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/ui/TutorialStorage.h"
#include "game/ui/TutorialSystem.h"
#include "game/ui/TutorialTypeNames.h"
#include "game/world/HexController.h"
#include "game/world/WorldController.h"

using Common::GameManager;
using UserInterface::TutorialSystem;

RunReporter::RunReporter(const engine::Scene& scene, bool verbose, std::FILE* out)
    : verbose_(verbose), log_(scene, out) {
  // TutorialStepDone and Fall depend on this rank: they read the player before the game's own
  // handlers change it, and a later rank would report the wrong step or day count.
  constexpr engine::HandlerRank kBefore = engine::HandlerRank::WatchBefore;
  GameManager::LevelStartAction.Subscribe<&RunReporter::LevelStart>(this, kBefore);
  GameManager::StartTutorialAction.Subscribe<&RunReporter::TutorialStart>(this, kBefore);
  GameManager::StartPeriodAction.Subscribe<&RunReporter::PeriodStart>(this, kBefore);
  GameManager::StartInvasionAction.Subscribe<&RunReporter::InvasionStart>(this, kBefore);
  GameManager::FinishInvasionAction.Subscribe<&RunReporter::InvasionSurvived>(this, kBefore);
  GameManager::GameFallAction.Subscribe<&RunReporter::Fall>(this, kBefore);
  TutorialSystem::FinishTutorialStepAction.Subscribe<&RunReporter::TutorialStepDone>(this, kBefore);
  TutorialSystem::FinishAllTutorialAction.Subscribe<&RunReporter::TutorialFinished>(this, kBefore);
}

// Each Subscribe in the constructor needs its Unsubscribe here; one left out would leave an action
// calling into a destroyed object.
RunReporter::~RunReporter() {
  GameManager::LevelStartAction.Unsubscribe<&RunReporter::LevelStart>(this);
  GameManager::StartTutorialAction.Unsubscribe<&RunReporter::TutorialStart>(this);
  GameManager::StartPeriodAction.Unsubscribe<&RunReporter::PeriodStart>(this);
  GameManager::StartInvasionAction.Unsubscribe<&RunReporter::InvasionStart>(this);
  GameManager::FinishInvasionAction.Unsubscribe<&RunReporter::InvasionSurvived>(this);
  GameManager::GameFallAction.Unsubscribe<&RunReporter::Fall>(this);
  TutorialSystem::FinishTutorialStepAction.Unsubscribe<&RunReporter::TutorialStepDone>(this);
  TutorialSystem::FinishAllTutorialAction.Unsubscribe<&RunReporter::TutorialFinished>(this);
}

int RunReporter::Day() const {
  // The player is fetched anew on each call and not kept, since a fall replaces the save game.
  const Common::Player* player = players_ != nullptr ? &players_->ConcretePlayer() : nullptr;
  return player != nullptr ? player->SurvivalDays() : 0;
}

void RunReporter::LevelStart() {
  Event("level start: day " + std::to_string(Day()));
}

void RunReporter::TutorialStart() {
  Event("tutorial start");
}

// Watched ahead of the tutorial system, so the player's counter is still the step just done.
void RunReporter::TutorialStepDone() {
  ++tutorialSteps_;
  const Common::Player* player = players_ != nullptr ? &players_->ConcretePlayer() : nullptr;
  // The stored step counts from 0 and the printed one from 1: step 2 in a tutorial of 6 gives
  // "tutorial step 3 of 6 done: " and the type's name. A step outside the list leaves out the
  // name, and without a tutorial the total goes too.
  const int step = player != nullptr ? player->TutorialStep() : 0;
  std::string line = "tutorial step " + std::to_string(step + 1);
  if (tutorial_ != nullptr) {
    const auto& steps = tutorial_->GetTutorial();
    line += " of " + std::to_string(steps.size());
    if (step >= 0 && static_cast<size_t>(step) < steps.size()) {
      line += " done: ";
      line += Common::EnumNames::NameOf(Common::EnumNames::kTutorialType,
                                        steps[static_cast<size_t>(step)].GetTutorialType());
      Event(line);
      return;
    }
  }
  Event(line + " done");
}

void RunReporter::TutorialFinished() {
  Event("tutorial finished");
}

void RunReporter::PeriodStart() {
  ++periods_;
  Event("period start: day " + std::to_string(Day()));
}

void RunReporter::InvasionStart() {
  Event("invasion start: day " + std::to_string(Day()));
}

// Raised before the day count moves on, so Day() is the day just survived.
void RunReporter::InvasionSurvived() {
  ++invasionsSurvived_;
  Event("invasion survived: day " + std::to_string(Day()));
}

// Watched ahead of the game manager, which replaces the save game: Day() is the result.
void RunReporter::Fall() {
  ++falls_;
  Event("fall after " + std::to_string(Day()) + " days");
}

void RunReporter::Event(const std::string& text) {
  // Handlers raise their counters before they come here, so a quiet run still has its figures for
  // Summary.
  if (!verbose_) {
    return;
  }
  log_.Stamped(text);
}

size_t RunReporter::TileCount() const {
  return world_ != nullptr ? world_->HexCount() : 0;
}

size_t RunReporter::OpenTiles() const {
  size_t open = 0;
  // With no world TileCount() is 0, so the loop ends before world_ is used. The bool adds 1 for an
  // open tile and 0 for a null one or one in another state.
  for (size_t i = 0; i < TileCount(); ++i) {
    const Environment::HexController* hex = world_->HexAt(i);
    open += hex != nullptr && hex->ConcreteHex()->GetHexState() == Environment::HexState::Open;
  }
  return open;
}

int RunReporter::Coins() const {
  const Common::Player* player = players_ != nullptr ? &players_->ConcretePlayer() : nullptr;
  return player != nullptr ? player->GetCoinInfo() : 0;
}

void RunReporter::Summary() {
  // Goes straight to Line and not through Event, so it appears even when verbose_ is false, and
  // without a time stamp.
  log_.Line("summary: day " + std::to_string(Day()) + ", " + std::to_string(invasionsSurvived_) +
            " invasions survived, " + std::to_string(falls_) + " falls, " +
            std::to_string(OpenTiles()) + " of " + std::to_string(TileCount()) + " tiles open, " +
            std::to_string(Coins()) + " coins");
}

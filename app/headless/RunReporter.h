#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "app/headless/ReportLog.h"

namespace engine {
class Scene;
}
namespace Common {
class PlayerStorage;
}
namespace Environment {
class WorldController;
}
namespace UserInterface {
class TutorialStorage;
}

// Follows a headless game through the lifecycle channels: with `verbose`, one line per event
//   [   12.35 s] level start: day 1
//   [   12.35 s] tutorial start
//   [   20.10 s] tutorial step 1 of 5 done: OpenHex
//   [   95.40 s] tutorial finished
//   [   12.35 s] period start: day 1
//   [  192.37 s] invasion start: day 1
//   [  252.38 s] invasion survived: day 1
//   [ 1203.00 s] fall after 4 days
// and a summary at the end (always):
//   summary: day 5, 4 invasions survived, 0 falls, 12 of 61 tiles open, 340 coins
// Lines go to `out` (stdout by default); without one, Lines() keeps them.
class RunReporter {
 public:
  // Its handlers watch ahead of the game's (HandlerRank::WatchBefore), so they see every raise
  // as it begins, whenever the reporter is made.
  RunReporter(const engine::Scene& scene, bool verbose, std::FILE* out = stdout);
  ~RunReporter();
  RunReporter(const RunReporter&) = delete;
  RunReporter& operator=(const RunReporter&) = delete;

  // The game it reports on, once the scene is built.
  void Attach(const Common::PlayerStorage* players, const Environment::WorldController* world) {
    players_ = players;
    world_ = world;
  }
  // The tutorial whose steps are named in the step lines.
  void WatchTutorial(const UserInterface::TutorialStorage* tutorial) { tutorial_ = tutorial; }
  // Writes the summary line.
  void Summary();

  int InvasionsSurvived() const { return invasionsSurvived_; }
  int Falls() const { return falls_; }
  int Periods() const { return periods_; }
  int TutorialStepsDone() const { return tutorialSteps_; }
  // The game as it stands: the day, the tiles (open, all) and the hero's coins.
  int Day() const;
  size_t OpenTiles() const;
  size_t TileCount() const;
  int Coins() const;
  const std::string& Lines() const { return log_.Lines(); }

 private:
  void LevelStart();
  void TutorialStart();
  void TutorialStepDone();
  void TutorialFinished();
  void PeriodStart();
  void InvasionStart();
  void InvasionSurvived();
  void Fall();
  void Event(const std::string& text);

  const Common::PlayerStorage* players_ = nullptr;
  const Environment::WorldController* world_ = nullptr;
  const UserInterface::TutorialStorage* tutorial_ = nullptr;
  bool verbose_;
  ReportLog log_;
  int invasionsSurvived_ = 0;
  int falls_ = 0;
  int periods_ = 0;
  int tutorialSteps_ = 0;
};

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/TutorialStep.h"

namespace Environment {
class IslandLayout;
}

namespace Common {
class AssetErrors;
class AssetReader;
class Player;
class PlayerStorage;
}  // namespace Common

namespace UserInterface {

// The tutorial's steps, in order, and the scene object the hero's pointer aims at during the
// current step. The steps are data from the tutorial file; the target is set at run time by
// whatever highlights itself and cleared when a step finishes.
class TutorialStorage {
 public:
  TutorialStorage() = default;
  explicit TutorialStorage(std::vector<TutorialStep> steps) : steps_(std::move(steps)) {}

  const std::vector<TutorialStep>& GetTutorial() const { return steps_; }

  // Whether a player whose step counter is `tutorialStep` has done every step.
  bool IsTutorialFinished(int tutorialStep) const;
  bool IsTutorialFinished(const Common::Player& player) const;
  // The same for the current player of the linked save-game holder; false while none is linked.
  bool IsTutorialFinished() const;

  const Common::PlayerStorage* PlayerStorageSO() const { return playerStorageSO_; }
  void SetPlayerStorage(const Common::PlayerStorage* playerStorage) {
    playerStorageSO_ = playerStorage;
  }

  engine::SceneObject* TutorialTarget() const { return tutorialTarget_.Get(); }
  void SetTutorialTarget(engine::SceneObject* target) { tutorialTarget_.Reset(target); }

  // Reads the tutorial file ({"Steps": [...]}).
  static TutorialStorage Read(Common::AssetReader& file);
  // Checks the steps against the island they lead through; problems are reported against
  // `tutorialFile`. A step nothing can answer would hold the game in the tutorial for good:
  // an OpenHex or Upgrade step must name a tile (an Upgrade step the castle's, which is the one
  // building that answers it), a CollectResource step needs a factory of its kind and a
  // SaleOfResources step a market.
  void CheckIsland(const Environment::IslandLayout& island, Common::AssetErrors& errors,
                   const std::string& tutorialFile) const;

 private:
  std::vector<TutorialStep> steps_;
  const Common::PlayerStorage* playerStorageSO_ = nullptr;
  engine::Ref<engine::SceneObject> tutorialTarget_;
};

}  // namespace UserInterface

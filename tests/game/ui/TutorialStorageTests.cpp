/*
 * Checks the tutorial's step list without running a game: when it counts as finished, what becomes
 * of its target once that object is destroyed, and which steps an island cannot answer. Progress
 * is judged from a bare counter or from a Player, whose completed flag outranks the counter.
 * CheckIsland compares the steps with the tiles of a hand-made layout and adds one message for
 * each step that does not fit.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/core/AssetErrors.h"
#include "game/core/Player.h"
#include "game/ui/TutorialStorage.h"
#include "game/world/IslandLayout.h"

namespace {

using UserInterface::TutorialStep;
using UserInterface::TutorialStorage;
using UserInterface::TutorialType;

TEST(TutorialStorageTest, FinishedOnceTheCounterReachesTheStepCount) {
  const TutorialStorage storage({TutorialStep(TutorialType::OpenHex, {2, 0}, {}, 0),
                                 TutorialStep(TutorialType::Upgrade, {0, 0}, {}, 0)});
  // With two steps, counters 0 and 1 are unfinished while 2 and anything beyond, such as 7, are
  // finished. A negative counter counts as unfinished.
  EXPECT_FALSE(storage.IsTutorialFinished(0));
  EXPECT_FALSE(storage.IsTutorialFinished(1));
  EXPECT_TRUE(storage.IsTutorialFinished(2));
  EXPECT_TRUE(storage.IsTutorialFinished(7));
  EXPECT_FALSE(storage.IsTutorialFinished(-1));
  EXPECT_TRUE(TutorialStorage().IsTutorialFinished(0));  // no steps: nothing to do

  Common::Player player;
  EXPECT_FALSE(storage.IsTutorialFinished(player));
  player.FinishTutorialStep();
  player.FinishTutorialStep();
  EXPECT_TRUE(storage.IsTutorialFinished(player));
  // Without an argument the storage has to find the player through a linked holder. None is
  // linked, so the answer is false although the player above has finished.
  EXPECT_FALSE(storage.IsTutorialFinished());  // no save-game holder linked
}

TEST(TutorialStorageTest, AFinishedTutorialStaysFinishedWhateverTheCounterSays) {
  const TutorialStorage storage({TutorialStep(TutorialType::OpenHex, {2, 0}, {}, 0)});
  Common::Player player;
  player.FinishTutorial();
  for (const int step : {-3, 0}) {
    // The counter is put back after FinishTutorial, even below zero, to show that completion is
    // kept apart from it.
    player.SetTutorialStep(step);
    EXPECT_TRUE(storage.IsTutorialFinished(player)) << step;
  }
}

TEST(TutorialStorageTest, TargetReadsNullOnceItsObjectIsGone) {
  TutorialStorage storage;
  EXPECT_EQ(storage.TutorialTarget(), nullptr);
  engine::Scene scene;
  engine::SceneObject& ring = scene.CreateObject("ring");
  storage.SetTutorialTarget(&ring);
  EXPECT_EQ(storage.TutorialTarget(), &ring);
  scene.Destroy(ring);
  // The scene is stepped before the target is read again; from here on ring refers to a destroyed
  // object and must not be used.
  scene.Step(0.016f);
  EXPECT_EQ(storage.TutorialTarget(), nullptr);
}

// Fills in just the position, type and resource, which is all that the steps below are compared
// with.
Environment::IslandTile Tile(glm::ivec2 position, Environment::HexType type,
                             Common::ResourceType resource = Common::ResourceType::None) {
  Environment::IslandTile tile;
  tile.start.SetHexPosition(position);
  tile.start.SetHexType(type);
  tile.resource = resource;
  return tile;
}

TEST(TutorialStorageTest, EveryStepMustBeAnswerableOnTheIsland) {
  using Common::ResourceType;
  using Environment::HexType;
  Environment::IslandLayout island;
  // The tower is there to be a building that is not the castle, and the factory produces wood
  // only. With no market tile, a sale step cannot be answered.
  island.tiles = {Tile({0, 0}, HexType::Castle), Tile({1, -1}, HexType::Tower),
                  Tile({2, 0}, HexType::Fabric, ResourceType::Wood)};
  const TutorialStorage storage({
      TutorialStep(TutorialType::OpenHex, {2, 0}, {}, 0),                      // fine
      TutorialStep(TutorialType::OpenHex, {5, 5}, {}, 0),                      // no tile
      TutorialStep(TutorialType::Upgrade, {1, -1}, {}, 0),                     // a tower
      TutorialStep(TutorialType::Upgrade, {0, 0}, {}, 0),                      // fine
      TutorialStep(TutorialType::CollectResource, {}, ResourceType::Wood, 5),  // fine
      TutorialStep(TutorialType::CollectResource, {}, ResourceType::Iron, 5),  // no factory
      TutorialStep(TutorialType::SaleOfResources, {}, ResourceType::Wood, 5),  // no market
  });
  Common::AssetErrors errors;
  storage.CheckIsland(island, errors, "tutorial.json");
  // Entries are counted from one and reported in list order: the step at index 1 becomes entry 2.
  // Comparing the whole list also proves that the fitting steps, entries 1, 4 and 5, produce no
  // message.
  EXPECT_EQ(
      errors.Messages(),
      (std::vector<std::string>{
          "tutorial.json: Steps entry 2 (\"OpenHex\"): HexPosition [5, 5] is no tile of the "
          "island",
          "tutorial.json: Steps entry 3 (\"Upgrade\"): HexPosition [1, -1] is not the castle, "
          "the one building that answers an upgrade step",
          "tutorial.json: Steps entry 6 (\"CollectResource\"): the island has no factory "
          "producing \"Iron\"",
          "tutorial.json: Steps entry 7 (\"SaleOfResources\"): the island has no market"}));
}

}  // namespace

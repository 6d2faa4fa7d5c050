/*
 * Checks a production building on a small wood island: its warehouse cells, workmen and upgrades,
 * the hand-over of stock to the hero, and its answers to game events. Apart from the cell
 * arithmetic, the tests start a ProductionGame, fetch the factory at (2, 0) and drive it by direct
 * calls, by raising static channels or by stepping time. Probes on the outgoing channels record
 * what the factory announces. In the hand-over tests the hero is placed first and contact made
 * second, because the first batch leaves within the contact call itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Channel.h"
#include "engine/core/LogCapture.h"
#include "game/core/Hex.h"
#include "game/effects/SoundManager.h"
#include "game/lifecycle/GameManager.h"
#include "game/production/FactoryController.h"
#include "game/production/FactoryStatusBar.h"
#include "game/production/SpecialContactPoint.h"
#include "game/production/WHCell.h"
#include "game/production/WorkManController.h"
#include "game/resources/ResourcePoolController.h"
#include "game/ui/InfoSplashController.h"
#include "game/ui/TutorialSystem.h"
#include "tests/game/production/ProductionTestGame.h"

namespace {

using Factory::FactoryController;
using productiontest::ProductionGame;
using productiontest::WoodIsland;
using testisland::ChannelProbe;

// A visible cell stands for one stored unit, so the tests compare this count with the stock.
int VisibleCells(const FactoryController& factory) {
  int visible = 0;
  for (const auto& cell : factory.Cells()) {
    visible += cell->IsVisible() ? 1 : 0;
  }
  return visible;
}

// The expected counts fit capacity / 9 + 1 layers of nine cells. For 25 that is 2 + 1 = 3 layers,
// or 27 cells; a capacity of exactly 27 gives 3 + 1 = 4 layers, or 36.
TEST(FactoryCellsTest, AWarehouseHasWholeLayersAndAlwaysMoreCellsThanItsCapacity) {
  struct Row {
    int capacity;
    int cells;
  };
  // The default record's capacities for levels 1-6 and one exact multiple of a layer.
  const Row rows[] = {{25, 27}, {40, 45}, {55, 63}, {70, 72}, {85, 90}, {100, 108}, {27, 36}};
  for (const Row& row : rows) {
    EXPECT_EQ(FactoryController::CellCount(row.capacity, 3, 3), row.cells) << row.capacity;
  }
  // Zero capacity still yields one layer: 0 / 9 + 1 = 1.
  EXPECT_EQ(FactoryController::CellCount(0, 3, 3), 9);
}

// The factory refuses from the moment its stock reaches 25, although two of its 27 cells are still
// hidden: the capacity is the limit, not the cells.
TEST(FactoryControllerTest, ANewLevelOneFactoryHasItsCapacityOneWorkmanAndHiddenCells) {
  ProductionGame game(WoodIsland());
  game.Start();
  FactoryController& factory = game.FactoryAt({2, 0});
  EXPECT_EQ(factory.ResMaximumCount(), 25);
  EXPECT_EQ(factory.WorkMen().size(), 1u);
  EXPECT_EQ(factory.Cells().size(), 27u);
  EXPECT_EQ(VisibleCells(factory), 0);

  for (int i = 0; i < 25; ++i) {
    ASSERT_TRUE(factory.CanReceiveResources()) << i;
    factory.PlaceResource();
  }
  EXPECT_FALSE(factory.CanReceiveResources());
  EXPECT_EQ(VisibleCells(factory), 25);
  // A delivery beyond the capacity is lost and changes nothing.
  factory.PlaceResource();
  EXPECT_EQ(factory.Stock(), 25);
  EXPECT_EQ(VisibleCells(factory), 25);
  EXPECT_EQ(game.Hex({2, 0}).ConcreteHex()->ZoneStockpile(), 25);  // the save game's record
}

// Level 2 brings a capacity of 40, so the 30 saved units fit whole, and their cells must show
// after Start() without a PlaceResource() call.
TEST(FactoryControllerTest, ASavedStockShowsItsCellsAtOnce) {
  ProductionGame game(WoodIsland(3, false, 2, 30));
  game.Start();
  FactoryController& factory = game.FactoryAt({2, 0});
  EXPECT_EQ(factory.Stock(), 30);
  EXPECT_EQ(VisibleCells(factory), 30);
  EXPECT_EQ(factory.WorkMen().size(), 2u);
}

TEST(FactoryControllerTest, AnUpgradeRaisesTheCapacityAddsAWorkmanAndTheNextTwoLayers) {
  ProductionGame game(WoodIsland());
  game.Start();
  FactoryController& factory = game.FactoryAt({2, 0});
  // The probe has to exist before Upgrade(), which raises the sound inside the call; no step runs
  // before the count is read.
  ChannelProbe<SoundManagerCode::SoundType, glm::vec3> sounds(
      SoundManagerCode::SoundManager::PlaySomeSoundOnceAtPosition);
  // Kept as a raw pointer so that a rebuilt cell list would be noticed: the front cell must be the
  // same object after the upgrade.
  const auto* first = factory.Cells().front().Get();

  factory.Upgrade();

  EXPECT_EQ(factory.Level(), 2);
  // The level is held by the factory and by the hex's record, and an upgrade must change both.
  EXPECT_EQ(game.Hex({2, 0}).ConcreteHex()->GetHexLevel(), 2);
  EXPECT_EQ(factory.ResMaximumCount(), 40);
  EXPECT_EQ(factory.WorkMen().size(), 2u);
  ASSERT_EQ(factory.Cells().size(), 45u);
  EXPECT_EQ(factory.Cells().front().Get(), first);  // the old cells stay
  // Cells 27..44 fill layers 3 and 4 of the 3 x 3 grid.
  const float d = factory.cellsDistance;
  // An index splits into a layer and a place within it: 31 / 9 = 3 gives the height 3 * d, and the
  // rest, 4 = 1 * 3 + 1, gives d on both other axes. Index 44 is layer 4 with the rest 8 = 2 * 3 +
  // 2.
  EXPECT_EQ(factory.Cells()[27]->Owner().LocalPosition(), glm::vec3(0, 3 * d, 0));
  EXPECT_EQ(factory.Cells()[44]->Owner().LocalPosition(), glm::vec3(2 * d, 4 * d, 2 * d));
  EXPECT_EQ(factory.Cells()[31]->Owner().LocalPosition(), glm::vec3(d, 3 * d, d));
  ASSERT_EQ(sounds.Count(), 1u);
  EXPECT_EQ(std::get<0>(sounds.calls[0]), SoundManagerCode::SoundType::Upgrade);
  // The body takes the grade colour of level 2.
  EXPECT_EQ(factory.gradeRenderer->color, game.assets.game.GameBaseParameters().GradeColor(2));
}

// Starts a level 1 factory with 10 units in stock. With the workman idle, the stock changes only
// through the tests' own PlaceResource() calls and the hand-over, so batch sizes can be stated
// exactly.
class HandOverTest : public testing::Test {
 protected:
  HandOverTest() : game(WoodIsland(3, false, 1, 10)) {}
  void SetUp() override {
    game.Start();
    factory = &game.FactoryAt({2, 0});
    // The workman stays home: no trees are free.
    game.parts.session->Dependencies().ClearDependency();
  }
  glm::vec3 TakeOff() const { return factory->playerTakeOffPoint->Owner().Position(); }
  // Near enough to be served, outside the spot's trigger (which would start a new hand-over).
  glm::vec3 NearTakeOff() const { return TakeOff() + glm::vec3(0, 0, -1.6f); }
  // Steps until the next hand-over tick.
  void Tick() { game.StepFor(factory->takeSpeed); }

  ProductionGame game;
  FactoryController* factory = nullptr;
  // Gets one entry per batch, with the units in the second field. A tick that gives nothing adds
  // no entry.
  ChannelProbe<Common::ResourceType, int> handed{FactoryController::HandOverAction};
};

// The batch doubles while stock lasts: 1 + 2 + 4 = 7 leaves 3, so the fourth batch is 3 and not 8.
// An empty warehouse does not end the hand-over.
TEST_F(HandOverTest, TenInStockGoOneTwoFourThreeThenAnEmptyTickStartsTheBatchAgain) {
  game.PlaceHero(NearTakeOff());
  factory->ContactWithPlayerReaction();  // the first tick runs at once
  for (int i = 0; i < 5; ++i) {
    Tick();
  }
  std::vector<int> batches;
  for (const auto& call : handed.calls) {
    batches.push_back(std::get<1>(call));
  }
  EXPECT_EQ(batches, (std::vector<int>{1, 2, 4, 3}));
  EXPECT_EQ(game.Held(Common::ResourceType::Wood), 10);
  EXPECT_EQ(factory->Stock(), 0);
  EXPECT_TRUE(factory->IsTaking());

  // After the empty tick the batch is 1 again, so the next tick takes up to 2.
  for (int i = 0; i < 3; ++i) {
    factory->PlaceResource();
  }
  Tick();
  ASSERT_EQ(handed.Count(), 5u);
  EXPECT_EQ(std::get<1>(handed.calls[4]), 2);
}

TEST_F(HandOverTest, EachTickFliesEveryUnitToTheHeroAndSaysSoOnce) {
  productiontest::FlightProbe flights;
  ChannelProbe<glm::vec3, int, engine::Color, std::string_view> splashes(
      UserInterface::InfoSplashController::ShowInfoSplashAction);
  game.PlaceHero(NearTakeOff());
  factory->ContactWithPlayerReaction();
  Tick();
  EXPECT_EQ(flights.count, 3);  // 1 + 2
  // No completion is passed with the flights, so the goods are not credited by a callback when a
  // piece lands.
  EXPECT_EQ(flights.withCompletion, 0);
  EXPECT_EQ(flights.lastTarget, game.Hero().ResPoint());
  ASSERT_EQ(splashes.Count(), 2u);
  EXPECT_EQ(std::get<1>(splashes.calls[1]), 2);
}

// A hero who can carry 6 takes 1, 2 and 3 of the 10 and leaves 4 in the factory; he is told
// he is full once while he stays, and once again on his next visit.
TEST_F(HandOverTest, AFullHeroTakesWhatFitsAndIsToldSoOnceAVisit) {
  ChannelProbe<glm::vec3> full(UserInterface::InfoSplashController::ShowFullAction);
  // After 1 + 2 units there is room for 3 more, so the third batch of 4 is cut to 3.
  game.Hero().carryCapacity = 6;
  game.PlaceHero(NearTakeOff());
  factory->ContactWithPlayerReaction();
  for (int i = 0; i < 6; ++i) {
    Tick();
  }
  std::vector<int> batches;
  for (const auto& call : handed.calls) {
    batches.push_back(std::get<1>(call));
  }
  EXPECT_EQ(batches, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(game.Held(Common::ResourceType::Wood), 6);
  EXPECT_EQ(factory->Stock(), 4);
  ASSERT_EQ(full.Count(), 1u);
  EXPECT_EQ(std::get<0>(full.calls[0]).x, game.Hero().Owner().Position().x + 3.0f);

  // Half a unit past takeDistance. A tick has to notice this and end the visit before the hero
  // returns, or the next contact would not count as a new visit.
  game.PlaceHero(TakeOff() + glm::vec3(0, 0, -factory->takeDistance - 0.5f));
  Tick();
  ASSERT_FALSE(factory->IsTaking());
  game.PlaceHero(NearTakeOff());
  factory->ContactWithPlayerReaction();
  Tick();
  EXPECT_EQ(full.Count(), 2u);
  EXPECT_EQ(factory->Stock(), 4);
}

// The distance is tested before anything is given: contact hands over 1 of 10, and the next tick
// ends the run with 9 still in stock.
TEST_F(HandOverTest, AHeroWhoRidesAwayEndsItAtTheNextTick) {
  game.PlaceHero(NearTakeOff());
  factory->ContactWithPlayerReaction();
  EXPECT_EQ(handed.Count(), 1u);
  game.PlaceHero(TakeOff() + glm::vec3(0, 0, -factory->takeDistance - 0.5f));
  Tick();
  EXPECT_FALSE(factory->IsTaking());
  EXPECT_EQ(handed.Count(), 1u);
  EXPECT_EQ(factory->Stock(), 9);
}

// Both events act within the raise, so no step is needed before the checks.
TEST_F(HandOverTest, AnInvasionStopsItAndClosesTheSpot) {
  game.PlaceHero(NearTakeOff());
  factory->ContactWithPlayerReaction();
  Common::GameManager::StartInvasionAction.Raise();
  EXPECT_FALSE(factory->IsTaking());
  EXPECT_FALSE(factory->playerTakeOffPoint->Owner().ActiveSelf());
  EXPECT_FALSE(factory->statusBar->Owner().ActiveSelf());
  Common::GameManager::StartPeriodAction.Raise();
  EXPECT_TRUE(factory->playerTakeOffPoint->Owner().ActiveSelf());
  EXPECT_TRUE(factory->statusBar->Owner().ActiveSelf());
}

// A unit is added before each tick because an empty tick would put the batch back to 1, and the
// doubling would never get far enough to matter.
TEST_F(HandOverTest, TheBatchNeverLeavesThe32BitRange) {
  game.PlaceHero(NearTakeOff());
  factory->ContactWithPlayerReaction();
  // Thirty-five ticks: the batch would pass 2^31 after 31 doublings.
  for (int i = 0; i < 35; ++i) {
    factory->PlaceResource();
    Tick();
  }
  for (const auto& call : handed.calls) {
    EXPECT_GT(std::get<1>(call), 0);
  }
  EXPECT_TRUE(factory->IsTaking());
}

TEST(FactoryControllerTest, TheFallEmptiesTheWarehouseAndTheWorkmenGo) {
  ProductionGame game(WoodIsland(3, false, 2, 12));
  game.Start();
  FactoryController& factory = game.FactoryAt({2, 0});
  // Copied before the fall, since the factory's own list is emptied; a copy that then tests false
  // shows that the workman himself is gone.
  std::vector<engine::Ref<Factory::WorkManController>> workmen = factory.WorkMen();
  ASSERT_EQ(workmen.size(), 2u);
  Common::GameManager::GameFallAction.Raise();
  game.Step();
  EXPECT_EQ(factory.Stock(), 0);
  EXPECT_EQ(VisibleCells(factory), 0);
  EXPECT_TRUE(factory.WorkMen().empty());
  for (const auto& workman : workmen) {
    EXPECT_FALSE(workman);
  }
}

// The factory makes wood, so a collect step for stone leaves the tutorial target unset.
TEST(FactoryControllerTest, ACollectStepOfItsKindMakesTheRingTheTargetUntilTheStepEnds) {
  ProductionGame game(WoodIsland());
  game.Start();
  FactoryController& factory = game.FactoryAt({2, 0});
  const engine::Color own = factory.contactImage->GetComponent<engine::Visual>()->color;
  UserInterface::TutorialSystem::StartCollectResourcesAction.Raise(Common::ResourceType::Stone, 5);
  EXPECT_EQ(game.assets.tutorial.TutorialTarget(), nullptr);
  UserInterface::TutorialSystem::StartCollectResourcesAction.Raise(Common::ResourceType::Wood, 5);
  EXPECT_EQ(game.assets.tutorial.TutorialTarget(), factory.contactImage.Get());
  // Counted while the step is running: the factory listens for its end only that long, so the
  // raise itself drops one listener.
  const size_t listeners = UserInterface::TutorialSystem::FinishTutorialStepAction.Count();
  UserInterface::TutorialSystem::FinishTutorialStepAction.Raise();
  EXPECT_EQ(UserInterface::TutorialSystem::FinishTutorialStepAction.Count(), listeners - 1);
  EXPECT_EQ(factory.contactImage->GetComponent<engine::Visual>()->color, own);
}

TEST(FactoryControllerTest, AKindWithoutSettingsLeavesTheFactoryIdleWithOneLine) {
  ProductionGame game(WoodIsland());
  // Emptied before Start(), where the factory gets its settings. The second of stepping afterwards
  // shows that the log line is not repeated frame by frame.
  game.assets.factories = Factory::FactoryStorage();
  engine::LogCapture log;
  game.Start();
  game.StepFor(1);
  FactoryController& factory = game.FactoryAt({2, 0});
  EXPECT_EQ(factory.GetConcreteFactorySettings(), nullptr);
  EXPECT_TRUE(factory.WorkMen().empty());
  EXPECT_FALSE(factory.CanReceiveResources());
  EXPECT_EQ(log.Count("no factory settings"), 1u);
}

}  // namespace

/*
 * Follows a workman through his working round on a small island: hidden at home, walking to a
 * node, striking, carrying back, unloading, and home again or off to the next node. Tests build a
 * ProductionGame, adjust yields or designs if needed, call Start() and then step the scene until
 * the workman reaches a given state. The outcome is read from three sides: his state and load, the
 * node's state and the factory's stock. Stock is checked after extra time, because a unit is
 * booked when its flight lands and not when it leaves his hands.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/NavAgent.h"
#include "game/lifecycle/GameManager.h"
#include "game/production/FactoryController.h"
#include "game/production/WorkManController.h"
#include "game/production/WorkmanItemSelector.h"
#include "game/resources/ResourceController.h"
#include "tests/game/production/ProductionTestGame.h"

namespace {

using Factory::WorkManController;
using productiontest::FlightProbe;
using productiontest::ProductionGame;
using productiontest::WoodIsland;
using ResourcesCode::ToolType;
using State = WorkManController::WorkmanState;

// Assumes the factory at (2, 0), where these islands put it, and at least one workman.
WorkManController& FirstWorkman(ProductionGame& game) {
  return *game.FactoryAt({2, 0}).WorkMen().front();
}

// Steps until the workman is in `state` (or `seconds` have passed); false if he never was.
bool StepUntil(ProductionGame& game, WorkManController& workman, State state, float seconds) {
  // The state is checked before each step, so a workman already in `state` costs no time. A state
  // entered and left within a single step goes unnoticed.
  for (float t = 0; t < seconds; t += game.dt) {
    if (workman.State() == state) {
      return true;
    }
    game.Step();
  }
  return workman.State() == state;
}

TEST(WorkManControllerTest, FellsATreeCarriesTheLogsHomeAndFillsTheWarehouse) {
  ProductionGame game(WoodIsland(3));
  game.Start();
  Factory::FactoryController& factory = game.FactoryAt({2, 0});
  WorkManController& workman = FirstWorkman(game);
  EXPECT_EQ(workman.State(), State::Hide);

  ASSERT_TRUE(StepUntil(game, workman, State::MoveToResource, 2));
  ResourcesCode::ResourceController* node = workman.ConcreteResource();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetResourceState(), ResourcesCode::ResourceState::Busy);
  EXPECT_EQ(workman.itemSelector->Shown(), ToolType::Axe);
  // Read before the first strike, since each collection lowers it. It counts the pieces that can
  // be taken, without the base: a tree of 5 pieces gives 4.
  const int pieces = node->Hp();

  ASSERT_TRUE(StepUntil(game, workman, State::Collect, 10));
  ASSERT_TRUE(StepUntil(game, workman, State::MoveToRelease, 20));
  EXPECT_EQ(workman.CollectedResources(), pieces);  // a wood piece yields 1
  EXPECT_EQ(node->GetResourceState(), ResourcesCode::ResourceState::Unavailable);
  EXPECT_EQ(workman.itemSelector->Shown(), ToolType::None);

  ASSERT_TRUE(StepUntil(game, workman, State::Release, 10));
  // Gives the last pieces time to land before the stock is compared.
  game.StepFor(3);
  EXPECT_EQ(factory.Stock(), pieces);  // every piece landed and was booked
  EXPECT_NE(workman.State(), State::Release);
}

TEST(WorkManControllerTest, SevenCarriedUnitsGoOneTwoFourAndTheFourthTickEndsTheUnloading) {
  ProductionGame game(WoodIsland(1));
  game.TrimNodes(Common::ResourceType::Wood, 2);  // one strike fells it
  game.SetYield(Common::ResourceType::Wood, 7);
  game.Start();
  WorkManController& workman = FirstWorkman(game);
  ASSERT_TRUE(StepUntil(game, workman, State::Release, 30));
  EXPECT_EQ(workman.CollectedResources(), 6);  // the first batch (1) went at once

  // Created after the first batch has left, so it sees the remaining 2 + 4 = 6 flights and not all
  // 7.
  FlightProbe flights;
  std::vector<int> batches;
  int carried = workman.CollectedResources();
  for (float t = 0; t < 1.2f && workman.State() == State::Release; t += game.dt) {
    game.Step();
    // A drop in the load between two frames is one batch: 6 to 4 records 2, then 4 to 0 records 4.
    // Frames without a change record nothing.
    if (workman.CollectedResources() != carried) {
      batches.push_back(carried - workman.CollectedResources());
      carried = workman.CollectedResources();
    }
  }
  EXPECT_EQ(batches, (std::vector<int>{2, 4}));
  EXPECT_EQ(flights.count, 6);
  EXPECT_EQ(flights.withCompletion, 6);                         // each lands as a booking
  ASSERT_TRUE(StepUntil(game, workman, State::MoveToHide, 1));  // no tree left: home
  game.StepFor(2);
  EXPECT_EQ(game.FactoryAt({2, 0}).Stock(), 7);
}

TEST(WorkManControllerTest, AWarehouseThatFillsWhileHeUnloadsDropsTheRestAndHeGoesHome) {
  // The stock starts at 23 and stops at 25, so of the 7 units he brings 2 are booked and 5 are
  // lost.
  ProductionGame game(WoodIsland(3, false, 1, 23));
  game.TrimNodes(Common::ResourceType::Wood, 2);
  game.SetYield(Common::ResourceType::Wood, 7);
  game.Start();
  WorkManController& workman = FirstWorkman(game);
  ASSERT_TRUE(StepUntil(game, workman, State::Release, 30));
  ASSERT_TRUE(StepUntil(game, workman, State::Hide, 10));
  EXPECT_EQ(workman.CollectedResources(), 0);
  EXPECT_EQ(game.FactoryAt({2, 0}).Stock(), 25);
  game.StepFor(2);
  EXPECT_EQ(workman.State(), State::Hide);  // nothing to do while the warehouse is full
  EXPECT_EQ(workman.Owner().LocalScale(), glm::vec3(0));
}

TEST(WorkManControllerTest, WithoutAFreeNodeOfHisKindHeStaysHiddenAtHome) {
  // The one field holds stone while the factory gathers wood, so there are nodes, but none he may
  // take.
  ProductionGame game(
      {testisland::Tile({0, 0}, Environment::HexType::Castle, Environment::HexState::Open),
       productiontest::Field({1, 0}, Common::ResourceType::Stone, 3),
       productiontest::FactoryTile({2, 0}, Common::ResourceType::Wood)});
  game.Start();
  WorkManController& workman = FirstWorkman(game);
  const glm::vec3 home = workman.Owner().Position();
  game.StepFor(3);
  EXPECT_EQ(workman.State(), State::Hide);
  EXPECT_EQ(workman.Owner().Position(), home);
  EXPECT_EQ(workman.Owner().LocalScale(), glm::vec3(0));
}

TEST(WorkManControllerTest, AnInvasionSendsHimHomeFromTheWayToTheTreeAndKeepsHimThere) {
  ProductionGame game(WoodIsland(3));
  game.Start();
  WorkManController& workman = FirstWorkman(game);
  ASSERT_TRUE(StepUntil(game, workman, State::MoveToResource, 2));
  game.StepFor(0.2f);
  // Kept from before the invasion, so the node can still be checked after he has given up the
  // trip.
  ResourcesCode::ResourceController* node = workman.ConcreteResource();
  Common::GameManager::StartInvasionAction.Raise();
  // No step lies between the raise and this check: he must react inside the raise itself.
  EXPECT_EQ(workman.State(), State::MoveToHide);
  EXPECT_TRUE(workman.InvasionMode());
  ASSERT_TRUE(StepUntil(game, workman, State::Hide, 10));
  game.StepFor(1);
  EXPECT_EQ(workman.State(), State::Hide);  // no work during an invasion
  EXPECT_EQ(node->GetResourceState(), ResourcesCode::ResourceState::Busy);  // until it respawns

  Common::GameManager::StartPeriodAction.Raise();
  EXPECT_TRUE(StepUntil(game, workman, State::MoveToResource, 2));
}

TEST(WorkManControllerTest, WorkmenOfOneFactoryNeverShareANode) {
  // Level 3 gives three workmen for three trees, so sharing a node would leave another one
  // untouched.
  ProductionGame game(WoodIsland(3, false, 3));
  game.Start();
  const auto& workmen = game.FactoryAt({2, 0}).WorkMen();
  ASSERT_EQ(workmen.size(), 3u);
  // Long enough for all three to have set out; a fast one may already be striking, hence the two
  // accepted states.
  game.StepFor(1.5f);
  std::vector<const ResourcesCode::ResourceController*> nodes;
  for (const auto& workman : workmen) {
    ASSERT_TRUE(workman->State() == State::MoveToResource || workman->State() == State::Collect);
    ASSERT_NE(workman->ConcreteResource(), nullptr);
    for (const auto* other : nodes) {
      EXPECT_NE(other, workman->ConcreteResource());
    }
    nodes.push_back(workman->ConcreteResource());
  }
}

}  // namespace

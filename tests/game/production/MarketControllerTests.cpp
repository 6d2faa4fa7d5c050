/*
 * Checks the market's sale runs, its material of the day and the bar that shows it. Preparing a
 * period picks the material, which then sells at three times its price. StartTrading() sells a
 * first batch at once, and further sales follow at the pace of takeSpeed while the hero stays
 * near. The fixture's tests set his goods, place him by the stall, start trading and read the
 * recorded sales as kind, units and coins. Invasions and tutorial steps arrive through static
 * channels.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/effects/SoundManager.h"
#include "game/lifecycle/GameManager.h"
#include "game/production/MarketController.h"
#include "game/production/MarketStatusBar.h"
#include "game/production/SpecialContactPoint.h"
#include "game/ui/TutorialSystem.h"
#include "tests/game/production/ProductionTestGame.h"

namespace {

using Common::ResourceType;
using Market::MarketController;
using productiontest::FlightProbe;
using productiontest::ProductionGame;
using productiontest::WoodIsland;
using testisland::ChannelProbe;

class MarketTest : public testing::Test {
 protected:
  MarketTest() : game(WoodIsland(3, true)) {}
  void SetUp() override {
    game.Start();
    market = &game.MarketAt({1, 1});
    // The workman stays home; the hero's goods are the test's own.
    game.parts.session->Dependencies().ClearDependency();
  }
  // Brings the held count to exactly `count` instead of adding to it; the difference is negative
  // when he holds more.
  void Give(ResourceType kind, int count) {
    Common::Player& player = game.GetPlayer();
    player.AddResource(kind, count - player.HaveResources(kind));
  }
  // Near enough to trade, beside the stall, outside the spot's trigger (which would start a new
  // run).
  void StandNear() { game.PlaceHero(market->Owner().Position() + glm::vec3(1.5f, 0, 0)); }
  void Tick() { game.StepFor(market->takeSpeed); }

  ProductionGame game;
  MarketController* market = nullptr;
  ChannelProbe<ResourceType, int, int> sales{MarketController::SaleAction};
};

// Coins are no candidate, so wood is the sole choice and the result does not depend on chance.
TEST_F(MarketTest, TheDayStartsWithWoodAsTheResourceOfTheDayOnANewSave) {
  // A new save holds coins and wood only.
  EXPECT_EQ(market->PeriodResource(), ResourceType::Wood);
  EXPECT_EQ(game.parts.session->Dependencies().ResourceOfTheDay(), ResourceType::Wood);
  EXPECT_EQ(market->statusBar->bonusText->Text(), "x3");
  EXPECT_TRUE(game.World().PeriodRunning());
}

// Wood sells at 1 and stone at 2, tripled to 6 as the day's material. The sales alternate between
// the kinds in batches of 1, then 2, then 4 cut to the 2 wood left: 1 + 6 + 2 + 12 + 2 = 23.
TEST_F(MarketTest, FiveWoodAndThreeStoneWithStoneOfTheDayBringTwentyThreeCoins) {
  Give(ResourceType::Wood, 5);
  Give(ResourceType::Stone, 3);
  Common::GameManager::PreparePeriodAction.Raise();  // picks stone or wood
  // Each raise picks afresh, so it is repeated until stone comes up. The bound of 50 turns a pick
  // that never does into a failed assert instead of an endless loop.
  for (int day = 0; market->PeriodResource() != ResourceType::Stone && day < 50; ++day) {
    Common::GameManager::PreparePeriodAction.Raise();
  }
  ASSERT_EQ(market->PeriodResource(), ResourceType::Stone);
  const int coins = game.GetPlayer().GetCoinInfo();
  StandNear();
  market->StartTrading();
  for (int i = 0; i < 4; ++i) {
    Tick();
  }
  EXPECT_EQ(game.GetPlayer().GetCoinInfo() - coins, 23);
  EXPECT_EQ(game.Held(ResourceType::Wood), 0);
  EXPECT_EQ(game.Held(ResourceType::Stone), 0);
  using Sale = std::tuple<ResourceType, int, int>;
  EXPECT_EQ(sales.calls, (std::vector<Sale>{{ResourceType::Wood, 1, 1},
                                            {ResourceType::Stone, 1, 6},
                                            {ResourceType::Wood, 2, 2},
                                            {ResourceType::Stone, 2, 12},
                                            {ResourceType::Wood, 2, 2}}));
}

TEST_F(MarketTest, AHeroWithOnlyCoinsSellsNothingAndTradesOnUntilHeLeaves) {
  Give(ResourceType::Wood, 0);
  FlightProbe flights;
  ChannelProbe<SoundManagerCode::SoundType, glm::vec3> sounds(
      SoundManagerCode::SoundManager::PlaySomeSoundOnceAtPosition);
  const engine::Color own = market->contactImage->GetComponent<engine::Visual>()->color;
  StandNear();
  market->StartTrading();
  Tick();
  Tick();
  EXPECT_TRUE(market->IsTrading());
  EXPECT_EQ(sales.Count(), 0u);
  EXPECT_EQ(flights.count, 0);
  EXPECT_EQ(sounds.Count(), 0u);
  // One unit past takeDistance. Having nothing to sell did not end the run; the distance does, at
  // the next tick.
  game.PlaceHero(market->Owner().Position() + glm::vec3(0, 0, -market->takeDistance - 1));
  Tick();
  EXPECT_FALSE(market->IsTrading());
  EXPECT_EQ(market->contactImage->GetComponent<engine::Visual>()->color, own);  // its own again
}

// No tick is needed before the count, since the first batch goes inside StartTrading(). Wood is
// the day's material on a new save: 1 unit * 1 coin * 3 = 3.
TEST_F(MarketTest, OneUnitOfTheDaysMaterialSellsAtTheBonusWithOneFlight) {
  Give(ResourceType::Wood, 1);
  FlightProbe flights;
  StandNear();
  market->StartTrading();
  ASSERT_EQ(sales.Count(), 1u);
  EXPECT_EQ(std::get<2>(sales.calls[0]), 3);
  EXPECT_EQ(flights.count, 1);
  EXPECT_EQ(flights.last, ResourceType::Wood);
  EXPECT_EQ(flights.lastTarget, market->takeResourcePosition.Get());
}

// What a run settles at its start is the list of kinds, not the counts: wood topped up during a
// run is still sold, as TheBatchDoublesUpToItsCapAndStaysThere relies on.
TEST_F(MarketTest, UnitsAddedAfterTradingBeganAreNotSoldByThatRun) {
  Give(ResourceType::Wood, 1);
  StandNear();
  market->StartTrading();
  Give(ResourceType::Iron, 5);  // a kind the save did not hold yet
  Tick();
  Tick();
  EXPECT_EQ(game.Held(ResourceType::Iron), 5);
  market->StartTrading();  // a new run sees it, from a batch of 1 again
  ASSERT_FALSE(sales.calls.empty());
  // Iron is not the day's material here, so one unit brings its plain 4 coins.
  EXPECT_EQ(sales.calls.back(), std::make_tuple(ResourceType::Iron, 1, 4));
}

TEST_F(MarketTest, AnInvasionStopsTheSaleAndClosesTheMarket) {
  // 100 wood would last for more than the first batch, so a sale count that stays at 1 means the
  // run was stopped, not that he ran out.
  Give(ResourceType::Wood, 100);
  StandNear();
  market->StartTrading();
  Common::GameManager::StartInvasionAction.Raise();
  EXPECT_FALSE(market->IsTrading());
  EXPECT_FALSE(market->statusBar->Owner().ActiveSelf());
  EXPECT_FALSE(market->contactPoint->ActiveSelf());
  Tick();
  EXPECT_EQ(sales.Count(), 1u);
  Common::GameManager::StartPeriodAction.Raise();
  EXPECT_TRUE(market->contactPoint->ActiveSelf());
}

// 2,000,000,000 wood at 3 coins each would bring 6,000,000,000, more than an int holds, so both
// the coins of one sale and the player's total need a limit. Forty ticks also go past the 31
// doublings at which a batch kept in an int would wrap.
TEST_F(MarketTest, TheBatchStaysPositiveHoweverLongHeStaysAndBigSalesFlyFewPieces) {
  Give(ResourceType::Wood, 2000000000);
  FlightProbe flights;
  StandNear();
  market->StartTrading();
  for (int i = 0; i < 40; ++i) {
    Tick();
  }
  for (const auto& sale : sales.calls) {
    EXPECT_GT(std::get<1>(sale), 0);
    EXPECT_GE(std::get<2>(sale), 0);
  }
  // The coins stop at the largest count the save can hold instead of wrapping.
  EXPECT_EQ(game.GetPlayer().GetCoinInfo(), std::numeric_limits<int>::max());
  EXPECT_TRUE(market->IsTrading());
  // The pieces flown are limited per sale, however large the batch is.
  EXPECT_LE(flights.count, static_cast<int>(sales.Count()) * market->maxFlightsPerSale);
}

// 1 + 2 + ... + 2^30 is the largest count he can hold; what he gets after that sells in batches
// of the cap.
TEST_F(MarketTest, TheBatchDoublesUpToItsCapAndStaysThere) {
  Give(ResourceType::Wood, std::numeric_limits<int>::max());
  StandNear();
  market->StartTrading();
  for (int i = 0; i < 30; ++i) {
    Tick();
  }
  ASSERT_EQ(sales.Count(), 31u);
  // Sale i comes after i doublings, so it is 1 << i. The last, 1 << 30 = 1,073,741,824, is the
  // largest power of two an int holds, and all 31 add up to 2^31 - 1, which is why nothing is left
  // afterwards.
  for (size_t i = 0; i < sales.Count(); ++i) {
    EXPECT_EQ(std::get<1>(sales.calls[i]), 1 << i) << "sale " << i;
  }
  EXPECT_EQ(game.Held(ResourceType::Wood), 0);
  // Refilled before each tick so that he holds more than the cap; with fewer units the sale would
  // be cut to what he has and the cap would not show.
  for (size_t sale = 31; sale < 33; ++sale) {
    Give(ResourceType::Wood, std::numeric_limits<int>::max());
    Tick();
    ASSERT_EQ(sales.Count(), sale + 1);
    EXPECT_EQ(std::get<1>(sales.calls[sale]), MarketController::kMaxBatch) << "sale " << sale;
    EXPECT_EQ(game.Held(ResourceType::Wood),
              std::numeric_limits<int>::max() - MarketController::kMaxBatch);
  }
}

TEST_F(MarketTest, ASellStepMarksTheRingUntilTheStepIsDone) {
  // Read before the step begins, to compare with the ring once the step is finished.
  const engine::Color own = market->contactImage->GetComponent<engine::Visual>()->color;
  UserInterface::TutorialSystem::StartSaleResourcesAction.Raise(ResourceType::Wood, 1);
  EXPECT_EQ(game.assets.tutorial.TutorialTarget(), market->contactImage.Get());
  UserInterface::TutorialSystem::FinishTutorialStepAction.Raise();
  EXPECT_EQ(market->contactImage->GetComponent<engine::Visual>()->color, own);
}

// In the tutorial no material of the day is chosen yet: the bar has nothing to show, so the hero
// riding in opens no empty box (nor an icon without a picture); the day's first material opens it
// while he stands there.
TEST(MarketBarTest, StaysClosedUntilTheDayHasAMaterialToShow) {
  ProductionGame game(WoodIsland(3, true));
  // Set before Start(), since without a waiting step the day begins during the start.
  game.SetTutorial({UserInterface::TutorialStep()});  // a step that waits: no day starts
  game.Start();
  ASSERT_FALSE(game.World().PeriodRunning()) << "the tutorial runs, no day";
  Market::MarketStatusBar& bar = *game.MarketAt({1, 1}).statusBar;
  const auto scale = [&bar] { return bar.statusBar->LocalScale().x; };
  game.PlaceHero(bar.Owner().Position());
  game.StepFor(1);
  EXPECT_FLOAT_EQ(scale(), 0) << "opened with nothing on it";
  EXPECT_FALSE(bar.resourceIcon->Owner().ActiveSelf());
  // Stands in for a day's choice of material. The hero has not moved, so the bar must open without
  // a new approach.
  bar.Init("wood", 3);
  game.StepFor(1);
  EXPECT_FLOAT_EQ(scale(), 1);
  EXPECT_TRUE(bar.resourceIcon->Owner().ActiveSelf());
  EXPECT_EQ(bar.bonusText->Text(), "x3");
}

TEST(MarketNoGoodsTest, ASaveWithoutMaterialsStillStartsTheDayAndSaysSoOnce) {
  ProductionGame game(WoodIsland(3, true));
  // The save has to be in the store before Start() reads it. Its one entry is nothing the market
  // can pick, so the day's material stays None while the period still starts.
  game.store.Set(
      "_playerSave",
      R"({"<Hexs>k__BackingField":[],"<PlayerResources>k__BackingField":[)"
      R"({"<GetResourceType>k__BackingField":1,"<ResourceCount>k__BackingField":200}]})");
  engine::LogCapture log;
  ChannelProbe<> periods(Common::GameManager::StartPeriodAction);
  game.Start();
  EXPECT_EQ(game.MarketAt({1, 1}).PeriodResource(), ResourceType::None);
  EXPECT_EQ(periods.Count(), 1u);
  // A second preparation finds no material either, yet the log must keep its single line.
  Common::GameManager::PreparePeriodAction.Raise();
  EXPECT_EQ(log.Count("no material"), 1u);
}

}  // namespace

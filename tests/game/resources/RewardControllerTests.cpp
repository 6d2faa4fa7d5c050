/*
 * Runs a two-tile test game and follows reward coins from request to payment, and a loot box from
 * touch to burst. Tests raise the static PlayRewardAction channel, step the game, then compare the
 * player's coins, the active objects in the pool and the vibration pulses. Day start and castle
 * fall are raised by hand through GameManager channels, to show what each does to coins still out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/vec3.hpp>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/platform/NullVibration.h"
#include "game/core/Player.h"
#include "game/player/PlayerController.h"
#include "game/resources/LootController.h"
#include "game/resources/RewardCoinObject.h"
#include "game/resources/RewardController.h"
#include "tests/support/TestIsland.h"

namespace {

using ResourcesCode::LootController;
using ResourcesCode::RewardCoinObject;
using ResourcesCode::RewardController;
using testisland::HexState;
using testisland::HexType;
using testisland::TestGame;
using testisland::Tile;

// A castle, a meadow with a loot box worth 10 and a long peaceful period.
class RewardTest : public ::testing::Test {
 protected:
  RewardTest()
      : game_({Tile({0, 0}, HexType::Castle, HexState::Open),
               Tile({1, 0}, HexType::None, HexState::Open)}) {
    // The tests below rely on both numbers: 7 is the id looked for in PastEvents, 10 the worth
    // that is split into quarters.
    game_.island.tiles[1].loot = Environment::IslandTile::Loot{7, 10};
    Common::GameBaseParameters parameters;
    parameters.PeriodDuration = 1000;
    game_.SetParameters(parameters);
    // The pad and the parameters are in place before Start, so the game runs with them from its
    // first step.
    game_.services.vibration = &pad_;
    game_.Start();
    game_.Step();
  }

  RewardController& Rewards() { return *game_.scene.FindComponent<RewardController>(); }
  // A pool coin counts as out while its scene object is active.
  int Busy() {
    return static_cast<int>(
        std::count_if(Rewards().CoinsPool().begin(), Rewards().CoinsPool().end(),
                      [](const auto& coin) { return coin->Owner().ActiveSelf(); }));
  }
  int Coins() { return game_.GetPlayer().GetCoinInfo(); }
  engine::SceneObject& Hero() {
    return game_.scene.FindComponent<PlayerCode::PlayerController>()->Owner();
  }

  // Declared before game_, so it is destroyed after it: the game's services hold a pointer to this
  // pad.
  engine::NullVibration pad_;
  TestGame game_;
};

TEST_F(RewardTest, ThePoolHoldsOneCoinMoreThanItsStartCountAndDropsFurtherRequests) {
  ASSERT_EQ(Rewards().CoinsPool().size(), 21u);
  for (int i = 0; i < 22; ++i) {
    RewardController::PlayRewardAction.Raise({5, 0, 5}, 1);
  }
  EXPECT_EQ(Busy(), 21);
}

TEST_F(RewardTest, ACoinOutWhenADayStartsIsPaidOnceAndReturnsToThePool) {
  const int before = Coins();
  RewardController::PlayRewardAction.Raise({20, 0, 20}, 6);
  game_.Step(3);
  ASSERT_EQ(Busy(), 1);
  Common::GameManager::StartPeriodAction.Raise();
  EXPECT_EQ(Coins(), before + 6);
  EXPECT_EQ(Busy(), 0);
  Common::GameManager::StartPeriodAction.Raise();  // already back: not paid again
  EXPECT_EQ(Coins(), before + 6);
}

// Coins of the lost game still out when the castle falls go back unpaid: the stored save stays
// exactly the new record the fall wrote, however long the coins would have chased the hero.
TEST_F(RewardTest, CoinsOutWhenTheCastleFallsArePaidToNobody) {
  // Both coins start 20 or more units from the hero, so neither has reached him after the 25 steps
  // below.
  RewardController::PlayRewardAction.Raise(Hero().Position() + glm::vec3(20, 0, 0), 10);
  RewardController::PlayRewardAction.Raise(Hero().Position() + glm::vec3(0, 0, 25), 7);
  game_.Step(25);  // jumping, waiting, and now chasing the hero
  ASSERT_EQ(Busy(), 2);
  Common::GameManager::GameFallAction.Raise();
  const std::string written = game_.store.GetString("_playerSave");
  EXPECT_EQ(Busy(), 0);
  game_.Step(60);
  EXPECT_EQ(Coins(), Common::Player().GetCoinInfo());
  EXPECT_EQ(Coins(), 200);
  game_.scene.ApplicationPause(true);
  // The store must hold the same text as right after the fall, even after 60 more steps and a
  // pause of the application.
  EXPECT_EQ(game_.store.GetString("_playerSave"), written);
}

TEST_F(RewardTest, ACoinChasesTheHeroAfterItsWaitAndPaysOnContact) {
  const int before = Coins();
  RewardController::PlayRewardAction.Raise(Hero().Position() + glm::vec3(8, 0, 0), 4);
  game_.Step(20);  // the jump and two seconds of waiting
  EXPECT_EQ(Coins(), before);
  EXPECT_TRUE(pad_.Pulses().empty());
  game_.Step(20);
  EXPECT_EQ(Coins(), before + 4);
  EXPECT_EQ(Busy(), 0);
  EXPECT_EQ(pad_.Pulses(), (std::vector<int64_t>{30}));  // the pick-up is felt
}

TEST_F(RewardTest, ALootBoxBurstsIntoFourQuartersOnceAndIsGoneFromItsSaveGame) {
  LootController& box = *game_.scene.FindComponent<LootController>();
  testisland::ChannelProbe<glm::vec3, int> requests(RewardController::PlayRewardAction);
  Hero().SetPosition(box.Owner().Position());
  game_.Step(2);
  EXPECT_TRUE(pad_.Pulses().empty());
  // The hero leaves and returns while the box is opening, so a second burst would show as more
  // than four requests.
  Hero().SetPosition({0, 0, -30});
  game_.Step(2);
  Hero().SetPosition(box.Owner().Position());  // touched again while it opens
  game_.Step(20);
  ASSERT_EQ(requests.Count(), 4u);
  EXPECT_FALSE(pad_.Pulses().empty());  // the box opening is felt
  for (const auto& request : requests.calls) {
    // Integer division gives 10 / 4 = 2, so the four requests pay 8 in all.
    EXPECT_EQ(std::get<1>(request), 2) << "a quarter of 10, the rest unpaid";
  }
  const std::vector<int>& past = game_.GetPlayer().PastEvents();
  EXPECT_NE(std::find(past.begin(), past.end(), 7), past.end());
  EXPECT_TRUE(box.Hidden());
  Common::GameManager::LevelStartAction.Raise();
  EXPECT_TRUE(box.Hidden()) << "its id is in the save game";
}

}  // namespace

/*
 * Exercises the player record: resource counts, closed events, owned tiles, building queries and
 * counters that stop at a limit. Count changes go out through the static
 * Player::ChangeResCountAction, so a test that checks them keeps a CountReports listener alive
 * across the calls it watches and then compares what was recorded. The QuietTag constructor gives
 * the default record of 200 coins and 0 wood without raising the action. The resource operations
 * share one parameterised test, where a row gives the count before, the operation and the expected
 * results.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <utility>
#include <vector>

#include "game/core/Player.h"

namespace {

using Common::Hex;
using Common::Player;
using Common::ResourceType;
using Environment::HexState;
using Environment::HexType;

// Records every ChangeResCountAction raise while it lives.
class CountReports {
 public:
  // The action is static and is given this object's address, so the destructor has to take it off
  // again or a later raise would call into a dead object.
  CountReports() { Player::ChangeResCountAction.Subscribe<&CountReports::Changed>(this); }
  ~CountReports() { Player::ChangeResCountAction.Unsubscribe<&CountReports::Changed>(this); }
  void Changed(ResourceType type, int count) { reports.emplace_back(type, count); }
  std::vector<std::pair<ResourceType, int>> reports;
};

int CountOf(const Player& player, ResourceType type) {
  for (const auto& unit : player.PlayerResources()) {
    if (unit.GetResourceType() == type) {
      return unit.ResourceCount();
    }
  }
  return INT_MIN;  // no entry
}

TEST(PlayerTest, NewRecordStartsWithCoinsThenWoodAndReportsBoth) {
  // The listener has to exist first, because the constructor of Player itself raises the action.
  CountReports counts;
  const Player player;
  ASSERT_EQ(player.PlayerResources().size(), 2u);
  EXPECT_EQ(player.PlayerResources()[0].GetResourceType(), ResourceType::Coin);
  EXPECT_EQ(player.PlayerResources()[0].ResourceCount(), 200);
  EXPECT_EQ(player.PlayerResources()[1].GetResourceType(), ResourceType::Wood);
  EXPECT_EQ(player.PlayerResources()[1].ResourceCount(), 0);
  const std::vector<std::pair<ResourceType, int>> expected{{ResourceType::Coin, 200},
                                                           {ResourceType::Wood, 0}};
  EXPECT_EQ(counts.reports, expected);
  EXPECT_EQ(player.SurvivalDays(), 1);
  EXPECT_TRUE(player.IsMusicOn() && player.IsSoundOn() && player.IsVibrationOn());
  EXPECT_EQ(player.DateLastRateTry().value, 0);
}

TEST(PlayerTest, QuietRecordHasTheSameDefaultsWithoutReports) {
  CountReports counts;
  const Player quiet{Player::QuietTag{}};
  EXPECT_TRUE(counts.reports.empty());
  // The plain Player built here does raise reports, which is why the empty check comes before it.
  EXPECT_EQ(quiet.PlayerResources(), Player().PlayerResources());
}

// Writes a starting count straight into the first entry of the kind, appending one if there is
// none, so that setup does not depend on AddResource, which is under test.
void SetCount(Player& player, ResourceType type, int count) {
  for (auto& unit : player.PlayerResources()) {
    if (unit.GetResourceType() == type) {
      unit.SetResourceCount(count);
      return;
    }
  }
  player.PlayerResources().emplace_back(type, count);
}

enum class Op { Add, Get };

struct ResourceCase {
  const char* name;
  ResourceType type;
  int held;  // INT_MIN: no entry of that type before the operation
  Op op;
  int count;
  int returned;  // what GetResource answers (unused for Add)
  int after;
  int have;  // HaveResources afterwards
};

class PlayerResourceTest : public testing::TestWithParam<ResourceCase> {};

TEST_P(PlayerResourceTest, ChangesTheEntryAndReportsTheNewCount) {
  const ResourceCase& c = GetParam();
  Player player{Player::QuietTag{}};  // coins 200, wood 0
  if (c.held != INT_MIN) {
    SetCount(player, c.type, c.held);
  }
  const size_t entriesBefore = player.PlayerResources().size();
  // Listening starts only after the setup, so the single report expected below must come from the
  // operation itself.
  CountReports counts;
  if (c.op == Op::Get) {
    EXPECT_EQ(player.GetResource(c.type, c.count), c.returned);
  } else {
    player.AddResource(c.type, c.count);
  }
  EXPECT_EQ(CountOf(player, c.type), c.after);
  EXPECT_EQ(player.HaveResources(c.type), c.have);
  ASSERT_EQ(counts.reports.size(), 1u);
  EXPECT_EQ(counts.reports[0], std::make_pair(c.type, c.after));
  // A missing kind is appended at the end; an existing one is changed in place.
  if (c.held == INT_MIN) {
    ASSERT_EQ(player.PlayerResources().size(), entriesBefore + 1);
    EXPECT_EQ(player.PlayerResources().back().GetResourceType(), c.type);
  } else {
    EXPECT_EQ(player.PlayerResources().size(), entriesBefore);
  }
}

// The Get rows fit one rule: the answer is the smaller of held and asked, a missing entry counting
// as 0, and the entry drops by that answer. Asking 50 of 30 gives 30 and leaves 0; asking 2 of -3
// gives -3, and -3 - (-3) leaves 0; asking -1 of INT_MAX gives -1, and the 1 added back is
// clamped. Add may leave a negative count, such as 3 - 5 = -2, which HaveResources answers as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerResourceTest,
    testing::Values(
        ResourceCase{"TakeMoreCoinsThanHeld", ResourceType::Coin, 30, Op::Get, 50, 30, 0, 0},
        ResourceCase{"TakeExactlyAllCoins", ResourceType::Coin, 30, Op::Get, 30, 30, 0, 0},
        ResourceCase{"TakeSomeCoins", ResourceType::Coin, 30, Op::Get, 20, 20, 10, 10},
        ResourceCase{"TakeMissingIron", ResourceType::Iron, INT_MIN, Op::Get, 1, 0, 0, 0},
        ResourceCase{"TakeFromNegative", ResourceType::Wood, -3, Op::Get, 2, -3, 0, 0},
        ResourceCase{"SubtractBelowZero", ResourceType::Wood, 3, Op::Add, -5, 0, -2, 0},
        ResourceCase{"AddNewStone", ResourceType::Stone, INT_MIN, Op::Add, 7, 0, 7, 7},
        ResourceCase{"AddSaturatesHigh", ResourceType::Coin, INT_MAX - 1, Op::Add, 5, 0, INT_MAX,
                     INT_MAX},
        ResourceCase{"SubtractSaturatesLow", ResourceType::Wood, INT_MIN + 1, Op::Add, -5, 0,
                     INT_MIN, 0},
        ResourceCase{"TakeNegativeAmountSaturates", ResourceType::Coin, INT_MAX, Op::Get, -1, -1,
                     INT_MAX, INT_MAX}),
    [](const testing::TestParamInfo<ResourceCase>& test) { return test.param.name; });

TEST(PlayerTest, LookupsUseTheFirstEntryOfAKind) {
  Player player{Player::QuietTag{}};
  // The second coin entry lands at index 2, behind coins and wood, and must keep its 999 while the
  // first falls from 200 to 150.
  player.PlayerResources().emplace_back(ResourceType::Coin, 999);
  EXPECT_EQ(player.GetCoinInfo(), 200);
  EXPECT_EQ(player.GetResource(ResourceType::Coin, 50), 50);
  EXPECT_EQ(player.PlayerResources()[0].ResourceCount(), 150);
  EXPECT_EQ(player.PlayerResources()[2].ResourceCount(), 999);
}

TEST(PlayerTest, CloseEventKeepsEachIdOnce) {
  Player player{Player::QuietTag{}};
  // Repeats are ignored and first-seen order is kept; -1 is stored like the other ids.
  for (const int id : {4, 7, 4, -1, 7}) {
    player.CloseEvent(id);
  }
  EXPECT_EQ(player.PastEvents(), (std::vector<int>{4, 7, -1}));
}

TEST(PlayerTest, AddHexInfoComparesRecordsByIdentity) {
  Player player{Player::QuietTag{}};
  auto hex = std::make_shared<Hex>();
  hex->SetHexPosition({2, -1});
  player.AddHexInfo(hex);
  player.AddHexInfo(hex);
  ASSERT_EQ(player.Hexs().size(), 1u);
  EXPECT_EQ(player.Hexs()[0].get(), hex.get());  // the very record, not a copy

  // The copy has equal contents at another address, so it is added as a second tile.
  auto twin = std::make_shared<Hex>(*hex);
  ASSERT_TRUE(twin->SameContents(*hex));
  player.AddHexInfo(twin);
  EXPECT_EQ(player.Hexs().size(), 2u);

  player.AddHexInfo(nullptr);
  EXPECT_EQ(player.Hexs().size(), 2u);

  // Changing the shared record is changing the save game.
  hex->SetZonePrice(42);
  EXPECT_EQ(player.Hexs()[0]->ZonePrice(), 42);
}

std::shared_ptr<Hex> MakeHex(HexType type, HexState state, int level) {
  auto hex = std::make_shared<Hex>();
  hex->SetHexType(type);
  hex->SetHexState(state);
  hex->SetHexLevel(level);
  return hex;
}

TEST(PlayerTest, BuildingsCountOnlyWhenOpenAndTheFirstCastleGivesTheLevel) {
  Player player{Player::QuietTag{}};
  EXPECT_EQ(player.GetCastleLevel(), 0);
  EXPECT_FALSE(player.HaveBuilding(HexType::Market));

  player.AddHexInfo(MakeHex(HexType::Market, HexState::Available, 0));
  player.AddHexInfo(MakeHex(HexType::Castle, HexState::Hidden, 3));
  // GetCastleLevel takes the first castle whatever its state, hence 3 from the hidden one, while
  // HaveBuilding looks for an open tile and finds this second castle.
  player.AddHexInfo(MakeHex(HexType::Castle, HexState::Open, 9));
  EXPECT_FALSE(player.HaveBuilding(HexType::Market));
  EXPECT_TRUE(player.HaveBuilding(HexType::Castle));
  EXPECT_EQ(player.GetCastleLevel(), 3);

  player.Hexs()[0]->SetHexState(HexState::Open);
  EXPECT_TRUE(player.HaveBuilding(HexType::Market));
}

}  // namespace

namespace {

// Counters the game increments stop at their limits instead of overflowing.
TEST(PlayerTest, CountersSaturate) {
  Common::Player player{Common::Player::QuietTag{}};
  // One below the limit: the first FinishPeriod reaches it and the second must leave it there.
  player.SetSurvivalDays(Common::Player::kMaxSurvivalDays - 1);
  player.FinishPeriod();
  player.FinishPeriod();
  EXPECT_EQ(player.SurvivalDays(), Common::Player::kMaxSurvivalDays);

  player.SetTutorialStep(INT_MAX);
  player.FinishTutorialStep();
  EXPECT_EQ(player.TutorialStep(), INT_MAX);

  Common::Hex hex;
  hex.SetHexLevel(Common::Hex::kMaxLevel);
  hex.UpgradeHex();
  EXPECT_EQ(hex.GetHexLevel(), Common::Hex::kMaxLevel);
}

}  // namespace

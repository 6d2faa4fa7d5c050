// The shipped island: it passes the asset check, has the content the game is built around, and
// its tutorial can be played through on it with the starting coins.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/core/AssetErrors.h"
#include "game/session/AssetLoader.h"
#include "game/session/GameContent.h"
#include "game/world/HexGrid.h"

namespace {

using Environment::HexGrid;
using Environment::HexState;
using Environment::HexType;
using Environment::IslandTile;
using UserInterface::TutorialType;

// Loads the shipped content once for the whole suite, and the tests share it through static
// members. They must leave it unchanged, and those that look into the island first assert that
// loading succeeded.
class DefaultIslandTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    content = new Common::GameContent;
    Common::AssetErrors errors;
    loaded = Common::GameContent::Load(Common::AssetLoader::DefaultFolder(), *content, errors);
    if (!loaded) {
      // Each problem becomes a failure of its own, so one run lists every message instead of the
      // first alone.
      for (const auto& message : errors.Messages()) {
        ADD_FAILURE() << message;
      }
    }
  }
  static void TearDownTestSuite() { delete content; }

  // Distance from the castle in hex steps: 0 for the castle itself, 1 for its neighbours. Castle()
  // is dereferenced here, so the island must have one.
  static int Ring(const IslandTile& tile) {
    return HexGrid::Distance(tile.start.GetHexPosition(),
                             content->island.Castle()->start.GetHexPosition());
  }
  static const IslandTile& At(glm::ivec2 at) {
    const IslandTile* tile = content->island.Find(at);
    EXPECT_NE(tile, nullptr) << at.x << "," << at.y;
    return *tile;
  }

  static inline Common::GameContent* content = nullptr;
  static inline bool loaded = false;
};

TEST_F(DefaultIslandTest, PassesTheAssetCheck) {
  EXPECT_TRUE(loaded);
}

TEST_F(DefaultIslandTest, IsAHexOfRadiusFourAroundTheCastleWithItsFirstRingOpen) {
  ASSERT_TRUE(loaded);
  const auto& tiles = content->island.tiles;
  // A full hexagon of radius 4 has 1 + 6 + 12 + 18 + 24 = 61 tiles. The count together with the
  // distance limit below pins the shape down.
  EXPECT_EQ(tiles.size(), 61u);
  // Has to come before the loop, because Ring dereferences the castle.
  ASSERT_NE(content->island.Castle(), nullptr);
  for (const IslandTile& tile : tiles) {
    EXPECT_LE(Ring(tile), 4) << tile.name;
    // Covers the castle and the ring around it, the land a player starts with.
    if (Ring(tile) <= 1) {
      EXPECT_EQ(tile.start.GetHexState(), HexState::Open) << tile.name;
    }
    const HexType type = tile.start.GetHexType();
    if (type == HexType::Castle || type == HexType::Tower || type == HexType::Fabric) {
      EXPECT_EQ(tile.start.GetHexLevel(), 1) << tile.name;
    }
  }
}

TEST_F(DefaultIslandTest, HoldsTheContentTheGameIsBuiltAround) {
  ASSERT_TRUE(loaded);
  std::map<HexType, int> kinds;
  std::map<Common::ResourceType, int> factories;
  std::map<Common::ResourceType, int> fields;
  int loot = 0;
  int guards = 0;
  for (const IslandTile& tile : content->island.tiles) {
    // operator[] creates a missing entry as zero, so counting needs no setup and a type absent
    // from the island reads as 0 in the checks below.
    ++kinds[tile.start.GetHexType()];
    // Factories and fields are counted apart because every material listed below needs one of
    // each; a single map would let two fields hide a missing factory.
    if (tile.start.GetHexType() == HexType::Fabric) {
      ++factories[tile.resource];
    }
    if (tile.start.GetHexType() == HexType::Resource) {
      ++fields[tile.resource];
    }
    loot += tile.loot ? 1 : 0;
    guards += tile.guard ? 1 : 0;
    // Loot and guards belong on the two outer rings, 3 and 4, away from the starting land.
    if (tile.loot || tile.guard) {
      EXPECT_GE(Ring(tile), 3) << tile.name;
    }
  }
  EXPECT_EQ(kinds[HexType::Castle], 1);
  EXPECT_EQ(kinds[HexType::Market], 1);
  EXPECT_GE(kinds[HexType::Tower], 4);
  EXPECT_LE(kinds[HexType::Tower], 6);
  EXPECT_EQ(kinds[HexType::Portal], 2);
  EXPECT_EQ(loot, 3);
  EXPECT_EQ(guards, 2);
  // Coins are left out, as this test asks for no coin factory or field.
  for (const auto kind : {Common::ResourceType::Wood, Common::ResourceType::Stone,
                          Common::ResourceType::Caol, Common::ResourceType::Iron,
                          Common::ResourceType::CrystalRed, Common::ResourceType::CrystalGreen,
                          Common::ResourceType::CrystalBlue, Common::ResourceType::CrystalViolet}) {
    EXPECT_GE(factories[kind], 1) << static_cast<int>(kind);
    EXPECT_GE(fields[kind], 1) << static_cast<int>(kind);
  }
}

TEST_F(DefaultIslandTest, OnePortalIsOpenAndTheOtherOpensWithTheLandNextToIt) {
  ASSERT_TRUE(loaded);
  std::vector<const IslandTile*> portals;
  for (const IslandTile& tile : content->island.tiles) {
    if (tile.start.GetHexType() == HexType::Portal) {
      // The pointers lead into the shared island's tile list, which outlives the test.
      portals.push_back(&tile);
      EXPECT_EQ(Ring(tile), 4) << tile.name;
    }
  }
  // Guards the indexing below, which needs exactly two portals.
  ASSERT_EQ(portals.size(), 2u);
  // Sorts the pair by looking at the first portal only. The two checks below catch the other
  // combinations: if both are open, the one taken as closed fails, and if neither is, the one
  // taken as open fails.
  const bool firstOpen = portals[0]->start.GetHexState() == HexState::Open;
  const IslandTile& open = firstOpen ? *portals[0] : *portals[1];
  const IslandTile& closed = firstOpen ? *portals[1] : *portals[0];
  EXPECT_EQ(open.start.GetHexState(), HexState::Open);
  EXPECT_NE(closed.start.GetHexState(), HexState::Open);
  bool openedByANeighbour = false;
  for (const IslandTile& tile : content->island.tiles) {
    for (const glm::ivec2 target : tile.opening) {
      // Looks for the tile that names the closed portal among those it opens. That tile must touch
      // the portal and have a price, so the portal comes with land the player pays for.
      if (target == closed.start.GetHexPosition()) {
        openedByANeighbour = HexGrid::Distance(tile.start.GetHexPosition(), target) == 1 &&
                             tile.start.ZonePrice() > 0;
      }
    }
  }
  EXPECT_TRUE(openedByANeighbour);
}

TEST_F(DefaultIslandTest, PricesRiseWithTheDistanceFromTheCastle) {
  ASSERT_TRUE(loaded);
  // Maps each ring to its lowest and highest price.
  std::map<int, std::pair<int, int>> lowestAndHighest;
  for (const IslandTile& tile : content->island.tiles) {
    if (tile.start.GetHexState() != HexState::Hidden) {
      continue;  // only payable tiles have a price
    }
    // The first tile of a ring sets both ends to its own price and later ones widen the range.
    // Prices of 30 and then 20, for instance, give 30 to 30 and then 20 to 30; try_emplace leaves
    // an existing entry alone.
    auto [it, fresh] =
        lowestAndHighest.try_emplace(Ring(tile), tile.start.ZonePrice(), tile.start.ZonePrice());
    it->second.first = std::min(it->second.first, tile.start.ZonePrice());
    it->second.second = std::max(it->second.second, tile.start.ZonePrice());
  }
  ASSERT_EQ(lowestAndHighest.size(), 3u);  // rings 2, 3 and 4
  for (int ring = 3; ring <= 4; ++ring) {
    // The cheapest tile of a ring must cost more than the dearest of the ring inside it, so price
    // ranges may not even touch. Comparing averages would let them overlap.
    EXPECT_GT(lowestAndHighest[ring].first, lowestAndHighest[ring - 1].second) << ring;
  }
}

TEST_F(DefaultIslandTest, TheTutorialCanBePlayedWithTheStartingCoinsAndTheFirstSales) {
  ASSERT_TRUE(loaded);
  // The checks below use fixed places in this list: step 0 opens the wood factory and step 2 the
  // market.
  const auto& steps = content->assets.tutorial.GetTutorial();
  const std::vector<TutorialType> expected{TutorialType::OpenHex, TutorialType::CollectResource,
                                           TutorialType::OpenHex, TutorialType::SaleOfResources,
                                           TutorialType::Upgrade};
  ASSERT_EQ(steps.size(), expected.size());
  // A running balance: opening and upgrading subtract, selling adds, and the check at the end of
  // each round makes sure it never drops below zero on the way.
  int coins = 200;  // a new player's
  for (size_t i = 0; i < steps.size(); ++i) {
    // Stops at the first step of the wrong type, since the cases below read the steps at index 0
    // and 2 by their expected meaning.
    ASSERT_EQ(steps[i].GetTutorialType(), expected[i]) << i;
    const glm::ivec2 at(steps[i].GetHexPosition());
    switch (steps[i].GetTutorialType()) {
      case TutorialType::OpenHex: {
        const IslandTile& tile = At(at);
        // Payable at the start: hidden behind a tile that is open from the start.
        EXPECT_EQ(tile.start.GetHexState(), HexState::Hidden) << i;
        // The activator is the position of the tile this one waits behind; it must be open from
        // the start, or the player could not reach the step.
        EXPECT_EQ(At(tile.activator).start.GetHexState(), HexState::Open) << i;
        coins -= tile.start.ZonePrice();
        break;
      }
      case TutorialType::CollectResource:
        EXPECT_EQ(steps[i].GetResourceType(), Common::ResourceType::Wood);
        // The wood to collect has to come from the factory opened in the first step.
        EXPECT_EQ(At(steps[0].GetHexPosition()).resource, Common::ResourceType::Wood);
        break;
      case TutorialType::SaleOfResources:
        // Selling needs the market, which the step just before this one opens.
        EXPECT_EQ(At(steps[2].GetHexPosition()).start.GetHexType(), HexType::Market);
        coins += steps[i].GetResourceCount();  // at least one coin a unit
        break;
      case TutorialType::Upgrade: {
        const IslandTile& castle = At(at);
        EXPECT_EQ(castle.start.GetHexType(), HexType::Castle);
        const auto* settings = content->assets.game.GetConcreteBuildingSettings(HexType::Castle);
        ASSERT_NE(settings, nullptr);
        // The price is looked up for the level the castle starts with, because no earlier step
        // upgrades it.
        coins -= settings->UpgradePrice(castle.start.GetHexLevel());
        break;
      }
      // Not reached with the expected list, whose types all have a case above.
      default:
        break;
    }
    // Checked after every step and not just at the end: both tiles have to be paid from the first
    // 200 coins, before the sale brings in more.
    EXPECT_GE(coins, 0) << "step " << i + 1 << " cannot be paid";
  }
  // A wood field next to the wood factory, open from the start.
  bool forestNearby = false;
  for (const IslandTile& tile : content->island.tiles) {
    // Once a matching tile is found the result stays true, whatever tiles follow. All four
    // conditions must hold for the same tile, so a wood field further away or still closed does
    // not count.
    forestNearby |=
        tile.start.GetHexType() == HexType::Resource &&
        tile.resource == Common::ResourceType::Wood && tile.start.GetHexState() == HexState::Open &&
        HexGrid::Distance(tile.start.GetHexPosition(), glm::ivec2(steps[0].GetHexPosition())) == 1;
  }
  EXPECT_TRUE(forestNearby);
}

}  // namespace

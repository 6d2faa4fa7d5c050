/*
 * Checks where the hero may go on the island and how that differs from the navigation ground. The
 * hero's WalkArea depends on tile states and on buildings, while NavWorld covers hidden tiles and
 * the ground under the castle as well. The hero tests start a full game, steer with the stick and
 * read the position after some seconds. The last test checks the corner geometry alone.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/nav/NavWorld.h"
#include "engine/nav/WalkArea.h"
#include "game/world/WalkableIsland.h"
#include "tests/game/player/HeroTestGame.h"

namespace {

using herotest::HeroGame;
using testisland::HexState;

TEST(WalkableIslandTest, HeroGroundGrowsWhenATileOpens) {
  HeroGame game;
  game.Start();
  const engine::WalkArea& area = game.game.scene.Service<engine::WalkArea>();
  const glm::vec3 fogged = game.TileCenter({4, 0});
  ASSERT_EQ(game.game.State({4, 0}), HexState::Hidden);
  EXPECT_FALSE(area.OnFloor(fogged));
  EXPECT_TRUE(area.OnFloor(game.TileCenter({3, 0}))) << "a tile for sale is ground";

  game.game.Hex({3, 0}).OpenHex();  // bought: (4, 0), waiting for it, is for sale now
  ASSERT_EQ(game.game.State({4, 0}), HexState::Available);
  // The floor is queried only after a frame has run, so the walkable ground has had its chance to
  // follow the new tile state.
  game.Step();
  EXPECT_TRUE(area.OnFloor(fogged));
  game.HeroObject().SetPosition(game.TileCenter({3, 0}));
  game.Stick({1, 0});
  game.Seconds(1);
  EXPECT_GT(game.HeroObject().Position().x, fogged.x - 0.5f) << "rode on to the new tile";
}

TEST(WalkableIslandTest, BuildingsOnOpenTilesBlockTheHero) {
  HeroGame game;
  game.Start();
  const engine::WalkArea& area = game.game.scene.Service<engine::WalkArea>();
  EXPECT_EQ(area.FootprintCount(), 1u) << "the castle; meadows hold nothing";
  // Starts one tile to the left of the castle, so a stick held to the right leads straight into
  // it. Two seconds give the hero time to arrive and be stopped.
  game.HeroObject().SetPosition(game.TileCenter({-1, 0}));
  game.Stick({1, 0});  // straight at the castle
  game.Seconds(2);
  const glm::vec3 castle = game.TileCenter({0, 0});
  EXPECT_LT(game.HeroObject().Position().x, castle.x - 1.0f) << "stopped at its wall";
}

TEST(WalkableIslandTest, NavigationCoversEveryTileWhateverItsState) {
  HeroGame game;
  game.Start();
  const engine::NavWorld& nav = game.game.scene.Service<engine::NavWorld>();
  glm::vec3 hit;
  EXPECT_TRUE(nav.SamplePosition(game.TileCenter({4, 0}), 0.2f, hit)) << "fogged";
  EXPECT_TRUE(nav.SamplePosition(game.TileCenter({0, 0}), 0.2f, hit)) << "under the castle";
  EXPECT_FALSE(nav.SamplePosition(game.TileCenter({5, 0}), 0.2f, hit)) << "the sea";
}

TEST(WalkableIslandTest, TileCornersMeetTheirNeighbours) {
  const float radius = 2;
  const auto a = Environment::WalkableIsland::TileCorners(
      Environment::HexGrid::WorldPosition({0, 0}, radius), radius);
  const auto b = Environment::WalkableIsland::TileCorners(
      Environment::HexGrid::WorldPosition({1, 0}, radius), radius);
  const auto c = Environment::WalkableIsland::TileCorners(
      Environment::HexGrid::WorldPosition({0, 1}, radius), radius);
  // Neighbouring hexagons share one edge, which means exactly two common corners. Corners are
  // computed from different centres and can differ by rounding, so points closer than 1e-4 count
  // as the same.
  int sharedAB = 0;
  int sharedAC = 0;
  for (const glm::vec3& p : a) {
    for (const glm::vec3& q : b) {
      sharedAB += glm::distance(p, q) < 1e-4f ? 1 : 0;
    }
    for (const glm::vec3& q : c) {
      sharedAC += glm::distance(p, q) < 1e-4f ? 1 : 0;
    }
  }
  EXPECT_EQ(sharedAB, 2);
  EXPECT_EQ(sharedAC, 2);
}

}  // namespace

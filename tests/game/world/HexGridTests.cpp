/*
 * Checks two pieces of pure grid arithmetic without a scene: where a tile stands in the world and
 * how many steps lie between two tiles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "game/world/HexGrid.h"

namespace {

using Environment::HexGrid;

TEST(HexGridTest, WorldPositionsFollowTheOffsetLayout) {
  struct Case {
    glm::ivec2 at;
    float radius;
    glm::vec3 expected;
  };
  // Tiles are sqrt(3) * radius wide and rows 1.5 * radius apart, so {1, 1} at radius 2 gives x =
  // 1.5 * 3.4641 and z = 3.
  const Case cases[] = {
      {{0, 0}, 2, {0, 0, 0}},
      {{1, 1}, 2, {5.196152f, 0, 3}},
      {{1, -1}, 2, {1.732051f, 0, -3}},
      {{0, -3}, 2, {-1.732051f, 0, -9}},  // odd negative rows shift to the left
      {{0, 3}, 2, {1.732051f, 0, 9}},
      {{-2, 2}, 2, {-6.928203f, 0, 6}},
      {{1, 0}, 1, {1.732051f, 0, 0}},
  };
  for (const Case& c : cases) {
    const glm::vec3 p = HexGrid::WorldPosition(c.at, c.radius);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.at.x << "," << c.at.y;
    EXPECT_FLOAT_EQ(p.y, 0);
    EXPECT_NEAR(p.z, c.expected.z, 1e-4f) << c.at.x << "," << c.at.y;
  }
}

TEST(HexGridTest, NeighboursAreOneStepAndOneTileWidthApart) {
  // Even and odd rows on both sides of zero, since the row shift changes which offsets are
  // neighbours.
  const glm::ivec2 centres[] = {{0, 0}, {2, 1}, {-3, -1}, {1, -2}};
  for (const glm::ivec2 centre : centres) {
    int neighbours = 0;
    for (int dx = -2; dx <= 2; ++dx) {
      for (int dy = -2; dy <= 2; ++dy) {
        const glm::ivec2 other = centre + glm::ivec2(dx, dy);
        const float apart =
            glm::distance(HexGrid::WorldPosition(centre, 2), HexGrid::WorldPosition(other, 2));
        // 3.4641016 is sqrt(3) * 2, the distance between touching tiles of radius 2.
        const bool adjacent = std::abs(apart - 3.4641016f) < 1e-3f;
        EXPECT_EQ(HexGrid::Distance(centre, other) == 1, adjacent) << dx << "," << dy;
        neighbours += adjacent ? 1 : 0;
      }
    }
    EXPECT_EQ(neighbours, 6);
  }
  EXPECT_EQ(HexGrid::Distance({0, 0}, {4, 0}), 4);
  // Eight rows apart; the diagonal steps cover the four columns on the way.
  EXPECT_EQ(HexGrid::Distance({-2, -4}, {2, 4}), 8);
}

}  // namespace

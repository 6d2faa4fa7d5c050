/*
 * Builds navigation surfaces from small flat floors and checks what the world then answers: paths,
 * nearest points, polygon edges, and builds that may use data made ahead. Every fixture starts
 * with a scene whose navigation service has no surface yet, so apart from the checks on an empty
 * world, queries follow a Build that is asserted first. FindPath, SamplePosition and SurfaceEdges
 * hand their results back through an argument the caller owns. The expected numbers follow from
 * the floor sizes and the agent radius.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"
#include "tests/engine/nav/TestSurfaces.h"

namespace {

using engine::Footprint;
using engine::NavWorld;

// The scene has to be declared before the reference: members are initialised in order, and nav is
// fetched from the scene. GoogleTest makes a new fixture for each test, so no surface carries
// over.
class NavWorldTest : public testing::Test {
 protected:
  engine::Scene scene;
  NavWorld& nav = scene.Service<NavWorld>();
};

// True when the straight segment a-b passes through the footprint (checked every 5 cm).
bool Crosses(const glm::vec3& a, const glm::vec3& b, const Footprint& f) {
  // The added 1 keeps the divisor above zero when both ends coincide. A segment 0.12 long gives 2
  // + 1 = 3 steps of 0.04, so four points are tested, both ends included.
  const int steps = static_cast<int>(glm::distance(a, b) / 0.05f) + 1;
  for (int i = 0; i <= steps; ++i) {
    const glm::vec3 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
    if (f.Contains({p.x, p.z})) {
      return true;
    }
  }
  return false;
}

float Length(const std::vector<glm::vec3>& corners) {
  float total = 0;
  for (size_t i = 1; i < corners.size(); ++i) {
    total += glm::distance(corners[i - 1], corners[i]);
  }
  return total;
}

TEST_F(NavWorldTest, PathGoesRoundAWallFootprint) {
  NavWorld::Source source = test_surfaces::Rectangle(20, 10);
  // A wall across the middle, open only at the far side (z from 7 to 10).
  const Footprint wall = Footprint::Box({10, 0, 3.5f}, {0.5f, 3.5f});
  source.footprints.push_back(wall);
  ASSERT_TRUE(nav.Build(source));

  std::vector<glm::vec3> corners;
  ASSERT_EQ(nav.FindPath({2, 0, 2}, {18, 0, 2}, corners), NavWorld::PathResult::Complete);
  ASSERT_GE(corners.size(), 3u);
  EXPECT_NEAR(corners.front().x, 2, 0.1f);
  EXPECT_NEAR(corners.back().x, 18, 0.1f);
  // Even a path touching the wall would run 9.01 to (9.5, 7), 1 along its end and 9.01 back down,
  // 19.03 in all, against 16 straight through.
  EXPECT_GT(Length(corners), 19.0f);  // up past the wall's end and back down
  bool passedTheGap = false;
  for (size_t i = 1; i < corners.size(); ++i) {
    EXPECT_FALSE(Crosses(corners[i - 1], corners[i], wall)) << "segment " << i;
    passedTheGap = passedTheGap || corners[i].z > 7;
  }
  EXPECT_TRUE(passedTheGap);
}

TEST_F(NavWorldTest, PathOverAnOpenFloorIsStraight) {
  ASSERT_TRUE(nav.Build(test_surfaces::Rectangle(20, 10)));
  std::vector<glm::vec3> corners;
  ASSERT_EQ(nav.FindPath({2, 0, 5}, {18, 0, 5}, corners), NavWorld::PathResult::Complete);
  EXPECT_EQ(corners.size(), 2u);
  EXPECT_NEAR(Length(corners), 16, 0.1f);
}

// The drawn outline of the surface: every polygon's edges, all on the floor and inside the
// walkable rectangle (the surface keeps an agent's radius off its edge); nothing without one.
TEST_F(NavWorldTest, SurfaceEdgesOutlineEveryPolygonOnTheFloor) {
  // The leftover point shows that SurfaceEdges empties the vector even when there is no surface.
  std::vector<glm::vec3> segments{{1, 2, 3}};
  nav.SurfaceEdges(segments);
  EXPECT_TRUE(segments.empty());
  ASSERT_TRUE(nav.Build(test_surfaces::Rectangle(20, 10)));
  nav.SurfaceEdges(segments);
  // The points come in pairs, one pair per edge, and a polygon has at least three edges, hence 2 *
  // 3 points for each.
  ASSERT_GE(segments.size(), 2u * 3u * static_cast<size_t>(nav.PolygonCount()));
  EXPECT_EQ(segments.size() % 2, 0u);
  for (const glm::vec3& point : segments) {
    EXPECT_NEAR(point.y, 0, 0.2f);
    EXPECT_GE(point.x, 0);
    EXPECT_LE(point.x, 20);
    EXPECT_GE(point.z, 0);
    EXPECT_LE(point.z, 10);
  }
}

TEST_F(NavWorldTest, SamplingNearAndFarFromTheSurface) {
  ASSERT_TRUE(nav.Build(test_surfaces::Rectangle(10, 10)));
  const float edge = 10 - nav.GetSettings().agentRadius;  // the surface keeps a radius off the edge
  struct Case {
    glm::vec3 point;
    float maxDistance;
    bool found;
    glm::vec3 expected;
  };
  // The fifth row needs 5 plus the agent radius to get back to the surface, which a reach of 6
  // covers and the 1 in the row above does not. In the last row a reach of 0.2 from x = 10.2 gets
  // only to 10, short of the edge.
  const Case cases[] = {
      {{5, 0.5f, 5}, 1.0f, true, {5, 0, 5}},   // just above the floor
      {{5, 0.05f, 5}, 0.2f, true, {5, 0, 5}},  // the turrets' impact test
      {{5, 3, 5}, 1.0f, false, {}},            // too high above it
      {{15, 0, 5}, 1.0f, false, {}},           // off the side
      {{15, 0, 5}, 6.0f, true, {edge, 0, 5}},  // off the side, within reach
      {{10.2f, 0, 5}, 0.2f, false, {}},        // outside the kept margin
  };
  for (const Case& c : cases) {
    glm::vec3 hit(-1);
    EXPECT_EQ(nav.SamplePosition(c.point, c.maxDistance, hit), c.found)
        << c.point.x << "," << c.point.y << "," << c.point.z << " within " << c.maxDistance;
    if (c.found) {
      EXPECT_NEAR(hit.x, c.expected.x, 0.25f);
      EXPECT_NEAR(hit.y, c.expected.y, 0.15f);
      EXPECT_NEAR(hit.z, c.expected.z, 0.25f);
    }
  }
}

TEST_F(NavWorldTest, FootprintsAreCutOutOfTheSurface) {
  NavWorld::Source source = test_surfaces::Rectangle(20, 20);
  source.footprints.push_back(Footprint::Circle({5, 0, 5}, 1.5f));
  source.footprints.push_back(Footprint::Box({15, 0, 15}, {1, 2}, 45));
  ASSERT_TRUE(nav.Build(source));
  glm::vec3 hit;
  // Both probes sit at a footprint's centre with less reach than the way out: 1.5 for the circle,
  // 1 for the turned box across its short side. The later probe at z = 7.2 is 0.7 beyond the
  // circle's outline.
  EXPECT_FALSE(nav.SamplePosition({5, 0, 5}, 0.5f, hit));
  EXPECT_FALSE(nav.SamplePosition({15, 0, 15}, 0.5f, hit));
  // Beside them the floor is there, an agent radius away from their outline.
  EXPECT_TRUE(nav.SamplePosition({5, 0, 7.2f}, 0.3f, hit));
  EXPECT_TRUE(nav.SamplePosition({10, 0, 10}, 0.1f, hit));
}

TEST_F(NavWorldTest, AreaMasksLimitWhereQueriesGo) {
  NavWorld::Source source;
  // The rectangles meet at x = 10 but each brings its own four vertices, so the complete path
  // below also shows that floors touching only by position are joined.
  test_surfaces::AddRectangle(source, 0, 0, 10, 10, 1);
  test_surfaces::AddRectangle(source, 10, 0, 20, 10, 2);
  ASSERT_TRUE(nav.Build(source));
  std::vector<glm::vec3> corners;
  EXPECT_EQ(nav.FindPath({2, 0, 5}, {18, 0, 5}, corners), NavWorld::PathResult::Complete);
  // Walking area 1 only, the path ends where area 1 does.
  nav.FindPath({2, 0, 5}, {18, 0, 5}, corners, 0x1);
  // Mask bit 0x1 admits area 1 and 0x2 admits area 2. The target lies outside the mask here, so
  // the path is judged by its last corner, which needs a non-empty vector.
  ASSERT_FALSE(corners.empty());
  EXPECT_LT(corners.back().x, 10.5f);
  glm::vec3 hit;
  EXPECT_TRUE(nav.SamplePosition({15, 0, 5}, 0.2f, hit, 0x2));
  EXPECT_FALSE(nav.SamplePosition({15, 0, 5}, 0.2f, hit, 0x1));
}

TEST_F(NavWorldTest, PathToASeparateFloorIsPartial) {
  NavWorld::Source source;
  test_surfaces::AddRectangle(source, 0, 0, 8, 10);
  test_surfaces::AddRectangle(source, 12, 0, 20, 10);
  ASSERT_TRUE(nav.Build(source));
  std::vector<glm::vec3> corners;
  // The floors lie 4 apart, from x = 8 to 12, so the path can only go as far as the near one's
  // edge; a partial result still fills the corners.
  ASSERT_EQ(nav.FindPath({2, 0, 5}, {18, 0, 5}, corners), NavWorld::PathResult::Partial);
  EXPECT_LT(corners.back().x, 8.1f);
}

TEST_F(NavWorldTest, BadInputIsRefusedAndTheSurfaceKept) {
  ASSERT_TRUE(nav.Build(test_surfaces::Rectangle(10, 10)));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    NavWorld::Source source;
  };
  std::vector<Case> cases;
  cases.push_back({"nothing", {}});
  NavWorld::Source s = test_surfaces::Rectangle(4, 4);
  s.triangles.push_back(0);
  cases.push_back({"a partial triangle", s});
  s = test_surfaces::Rectangle(4, 4);
  s.triangles[2] = 99;
  cases.push_back({"an index past the end", s});
  s = test_surfaces::Rectangle(4, 4);
  s.vertices[1].x = nan;
  cases.push_back({"a vertex that is not a number", s});
  s = test_surfaces::Rectangle(4, 4);
  s.areas = {0, 1};
  cases.push_back({"area 0", s});
  s = test_surfaces::Rectangle(4, 4);
  s.areas = {1, 17};
  cases.push_back({"area 17", s});
  s = test_surfaces::Rectangle(4, 4);
  // One area for two triangles is refused, while HexIsland below gives none at all and still
  // builds.
  s.areas = {1};
  cases.push_back({"too few areas", s});
  s = test_surfaces::Rectangle(4, 4);
  s.footprints.push_back(Footprint::Circle({1, 0, 1}, -1));
  cases.push_back({"a footprint of negative size", s});
  s = test_surfaces::Rectangle(1e7f, 1e7f);
  cases.push_back({"a surface far too large", s});
  s = test_surfaces::Rectangle(4, 4);
  // The farthest corner of the floor is 2.83 from the circle's centre, so a radius of 10 covers it
  // whole.
  s.footprints.push_back(Footprint::Circle({2, 0, 2}, 10));
  cases.push_back({"nothing walkable left", s});

  for (const Case& c : cases) {
    engine::LogCapture log;
    EXPECT_FALSE(nav.Build(c.source)) << c.name;
    EXPECT_EQ(log.Count("navigation: surface not built"), 1u) << c.name;
    glm::vec3 hit;
    // (8, 8) is on the first 10 by 10 floor but off the 4 by 4 ones, so a hit there cannot come
    // from a refused small floor.
    EXPECT_TRUE(nav.SamplePosition({8, 0, 8}, 0.2f, hit))
        << c.name << ": the old surface must stay";
  }
}

TEST_F(NavWorldTest, HexIslandIsOneConnectedSurface) {
  ASSERT_TRUE(nav.Build(test_surfaces::HexIsland(4, 2)));
  const std::vector<glm::vec3> centers = test_surfaces::HexIslandCenters(4, 2);
  ASSERT_EQ(centers.size(), 61u);
  std::vector<glm::vec3> corners;
  // Tiles share no vertices, so a complete path from the first centre to the last depends on the
  // build joining neighbours by position.
  EXPECT_EQ(nav.FindPath(centers.front(), centers.back(), corners), NavWorld::PathResult::Complete);
  glm::vec3 hit;
  for (const glm::vec3& c : centers) {
    EXPECT_TRUE(nav.SamplePosition(c, 0.2f, hit));
  }
}

// The surface's edges as a fresh world builds them from `source` (with `settings`, when given).
std::vector<glm::vec3> FreshEdges(const NavWorld::Source& source,
                                  const NavWorld::Settings* settings = nullptr) {
  engine::Scene other;
  NavWorld& fresh = other.Service<NavWorld>();
  EXPECT_TRUE(settings != nullptr ? fresh.Build(source, *settings) : fresh.Build(source));
  std::vector<glm::vec3> edges;
  fresh.SurfaceEdges(edges);
  return edges;
}

// Data made ahead is taken only by a build of the very source and settings it was made from;
// any other build makes its own (a stale surface would send agents across missing ground).
TEST_F(NavWorldTest, ABuildTakesPreparedDataOnlyForTheSameSourceAndSettings) {
  const NavWorld::Source prepared = test_surfaces::Rectangle(20, 10);
  NavWorld::Source moved = prepared;
  moved.vertices[0].x -= 6;
  NavWorld::Source cut = prepared;
  cut.footprints.push_back(Footprint::Circle({10, 0, 5}, 2));
  NavWorld::Settings finer = nav.GetSettings();
  finer.cellSize = 0.1f;
  struct Case {
    const char* name;
    const NavWorld::Source& source;
    const NavWorld::Settings* settings;
  };
  const Case cases[] = {{"the same source", prepared, nullptr},
                        {"a vertex moved", moved, nullptr},
                        {"a footprint added", cut, nullptr},
                        {"other settings", prepared, &finer}};
  for (const Case& c : cases) {
    // A scene per case keeps data prepared for one case out of the next.
    engine::Scene scene2;
    NavWorld& world = scene2.Service<NavWorld>();
    ASSERT_TRUE(world.Prepare(prepared)) << c.name;
    EXPECT_FALSE(world.HasSurface()) << c.name;  // made ahead, not built
    ASSERT_TRUE(c.settings != nullptr ? world.Build(c.source, *c.settings) : world.Build(c.source))
        << c.name;
    std::vector<glm::vec3> edges;
    world.SurfaceEdges(edges);
    // The edges are compared exactly with those of a world that prepared nothing, so a surface
    // taken from the wrong prepared data would show as a difference.
    EXPECT_EQ(edges, FreshEdges(c.source, c.settings)) << c.name;
  }
}

TEST_F(NavWorldTest, PreparingLeavesTheSurfaceAndRefusesBadInputWithOneLine) {
  ASSERT_TRUE(nav.Build(test_surfaces::Rectangle(10, 10)));
  std::vector<glm::vec3> before;
  nav.SurfaceEdges(before);
  // The prepared floor is larger than the built one, so swapping it in early would change the
  // edges.
  ASSERT_TRUE(nav.Prepare(test_surfaces::Rectangle(30, 30)));
  std::vector<glm::vec3> after;
  nav.SurfaceEdges(after);
  EXPECT_EQ(after, before);
  engine::LogCapture log;
  EXPECT_FALSE(nav.Prepare(NavWorld::Source{}));
  EXPECT_EQ(log.Lines().size(), 1u);
  // The data kept from before the refusal still serves its source.
  ASSERT_TRUE(nav.Build(test_surfaces::Rectangle(30, 30)));
  nav.SurfaceEdges(after);
  EXPECT_EQ(after, FreshEdges(test_surfaces::Rectangle(30, 30)));
}

TEST_F(NavWorldTest, NoSurfaceAnswersNothing) {
  glm::vec3 hit;
  // Filled beforehand to show that FindPath clears the corners when it answers None.
  std::vector<glm::vec3> corners{{1, 2, 3}};
  EXPECT_FALSE(nav.HasSurface());
  EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 100, hit));
  EXPECT_EQ(nav.FindPath({0, 0, 0}, {1, 0, 1}, corners), NavWorld::PathResult::None);
  EXPECT_TRUE(corners.empty());
}

}  // namespace

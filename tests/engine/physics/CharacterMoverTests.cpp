/*
 * Moves a character over flat floors and checks that it stays on them, stops at obstacles, falls
 * to the ground and reports its true velocity. WalkArea holds the floor polygons and footprints,
 * and CharacterMover reads them from the same scene, so a test sets up the area first and then
 * teleports the mover to its start. A frame is scene.Step followed by Move, which takes a
 * displacement and not a velocity. Results are read from the hero's position, the flags Move
 * returns and the mover's velocity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/nav/WalkArea.h"
#include "engine/physics/CharacterMover.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/nav/TestSurfaces.h"

namespace {

using engine::CharacterMover;
using engine::Footprint;
using engine::WalkArea;

constexpr float kDt = 1.0f / 60.0f;
// Floor edges and footprints hold the mover's centre this far off, so the expected stops below are
// an outline less this value.
constexpr float kRadius = 0.5f;

// Records trigger contacts on the zone it sits on.
class ContactLog : public engine::Component {
 public:
  int enters = 0;
  int exits = 0;

 protected:
  void OnTriggerEnter(engine::Collider&) override { ++enters; }
  void OnTriggerExit(engine::Collider&) override { ++exits; }
};

class CharacterMoverTest : public testing::Test {
 protected:
  engine::Scene scene;
  // The order of these members matters: area and hero are taken from scene, and mover is added to
  // hero.
  WalkArea& area = scene.Service<WalkArea>();
  engine::SceneObject& hero = scene.CreateObject("hero");
  CharacterMover& mover = hero.AddComponent<CharacterMover>(kRadius);

  // Rides in `direction` at `speed` for `seconds`, one Move per frame as the hero does.
  void Ride(const glm::vec3& direction, float speed, float seconds) {
    for (float t = 0; t < seconds; t += kDt) {
      scene.Step(kDt);
      // Gravity() is used as a velocity here: times kDt it gives the same drop each frame, with no
      // build-up of speed. `direction` should have length 1, or it changes the speed.
      mover.Move((direction * speed + CharacterMover::Gravity()) * kDt);
    }
  }

  // Distance from a ground point to the nearest outline edge of the island's tiles.
  static float DistanceToOutline(const glm::vec3& p,
                                 const std::vector<std::vector<glm::vec3>>& tiles) {
    float best = std::numeric_limits<float>::max();
    for (const auto& tile : tiles) {
      for (size_t i = 0; i < tile.size(); ++i) {
        const glm::vec2 a(tile[i].x, tile[i].z);
        // The modulo joins the last corner to the first and so closes the tile.
        const glm::vec2 b(tile[(i + 1) % tile.size()].x, tile[(i + 1) % tile.size()].z);
        const glm::vec2 q(p.x, p.z);
        // Position of the nearest point along the edge, 0 at a and 1 at b. The clamp keeps it on
        // the edge: for a (0, 0), b (4, 0) and q (7, 4) it turns 28 / 16 = 1.75 into 1, and the
        // distance is 5, measured from b. Corners a and b must differ, or this divides by zero.
        const float t = std::clamp(glm::dot(q - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
        best = std::min(best, glm::distance(q, a + (b - a) * t));
      }
    }
    return best;
  }
};

TEST_F(CharacterMoverTest, CannotRideOffTheIsland) {
  const auto tiles = test_surfaces::HexIslandPolygons(2, 2);
  ASSERT_EQ(area.SetFloor(tiles), 19u);
  // The 19 tiles have 114 sides. 42 pairs of them touch and cancel out, which leaves 114 - 84 =
  // 30.
  EXPECT_EQ(area.OutlineEdgeCount(), 30u);  // the outer ring's free edges only
  for (int k = 0; k < 12; ++k) {
    const float angle = static_cast<float>(k) * 30.0f * 3.14159265f / 180.0f;
    // Starts again from the middle, so one direction's result does not depend on the last.
    mover.Teleport({0, 0, 0});
    Ride({std::cos(angle), 0, std::sin(angle)}, 8, 6);  // far longer than the island is wide
    const glm::vec3 p = hero.Position();
    EXPECT_TRUE(area.OnFloor(p)) << "direction " << k;
    // It stays a radius inside the outline; DistanceToOutline also counts inner edges, which are
    // never nearer than the outline at the island's rim.
    EXPECT_GT(DistanceToOutline(p, tiles), kRadius - 0.01f) << "direction " << k;
    EXPECT_GT(glm::length(glm::vec2(p.x, p.z)), 5.0f) << "it should have reached the rim";
  }
}

TEST_F(CharacterMoverTest, SlidesAlongAnEdgeItMeetsAtAnAngle) {
  area.SetFloor({{{0, 0, 0}, {20, 0, 0}, {20, 0, 10}, {0, 0, 10}}});
  mover.Teleport({2, 0, 8});
  Ride(glm::normalize(glm::vec3(1, 0, 1)), 4, 2);
  const glm::vec3 p = hero.Position();
  // Unhindered it would go 4 * 2 * 0.707 = 5.66 units along each axis and end at z = 13.66. The
  // edge holds z at 9.5 while x goes on.
  EXPECT_NEAR(p.z, 10 - kRadius, 0.01f);
  EXPECT_GT(p.x, 2 + 4 * 2 * 0.7f - 0.1f);  // kept all of its x movement
}

TEST_F(CharacterMoverTest, FootprintsBlockAndAreNeverEntered) {
  area.SetFloor({{{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}}});
  struct Case {
    const char* name;
    Footprint footprint;
    float expectedStop;  // z where the mover's centre ends, riding +z from z = -10 along x = 0
  };
  const Case cases[] = {
      {"circle", Footprint::Circle({0, 0, 0}, 2), -2 - kRadius},
      {"box", Footprint::Box({0, 0, 0}, {3, 1}), -1 - kRadius},
      {"box turned 90 degrees", Footprint::Box({0, 0, 0}, {3, 1}, 90), -3 - kRadius},
  };
  for (const Case& c : cases) {
    // Leaves the floor in place and drops the footprint of the case before, which would otherwise
    // stop the mover too.
    area.ClearFootprints();
    ASSERT_NE(area.AddFootprint(c.footprint), 0u);
    mover.Teleport({0, 0, -10});
    // 25 units of riding from z = -10 would end far behind the obstacle, so the mover spends most
    // of this time pushing against it.
    for (float t = 0; t < 5; t += kDt) {
      scene.Step(kDt);
      mover.Move(glm::vec3(0, 0, 5) * kDt);
      const glm::vec3 p = hero.Position();
      ASSERT_FALSE(c.footprint.Contains({p.x, p.z})) << c.name;
    }
    EXPECT_NEAR(hero.Position().z, c.expectedStop, 0.02f) << c.name;
    // Met head on, an obstacle must stop the mover without letting it slip sideways.
    EXPECT_NEAR(hero.Position().x, 0, 0.02f) << c.name;
  }
}

TEST_F(CharacterMoverTest, FallsOntoTheGroundAndStaysOnIt) {
  area.SetFloor({{{-5, 0.5f, -5}, {5, 0.5f, -5}, {5, 0.5f, 5}, {-5, 0.5f, 5}}});
  mover.Teleport({0, 3, 0});
  // Teleport alone must already clear the grounded state; no Move has run yet.
  EXPECT_FALSE(mover.IsGrounded());
  float lowest = 3;
  for (int i = 0; i < 120; ++i) {
    scene.Step(kDt);
    mover.Move(CharacterMover::Gravity() * kDt);
    lowest = std::min(lowest, hero.Position().y);
  }
  EXPECT_TRUE(mover.IsGrounded());
  EXPECT_FLOAT_EQ(hero.Position().y, 0.5f);
  // The lowest point over the whole fall, so sinking into the floor for even one frame would show.
  EXPECT_FLOAT_EQ(lowest, 0.5f);
}

TEST_F(CharacterMoverTest, VelocityIsWhatTheMoveAchieved) {
  area.SetFloor({{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}});
  mover.Teleport({5, 0, 5});
  scene.Step(0.1f);
  const uint8_t free = mover.Move({0.3f, -0.98f, 0});
  EXPECT_EQ(free, CharacterMover::Below);
  // 0.3 units in a step of 0.1 s. The 0.98 asked for downwards is not achieved on the floor, so y
  // stays at 0.
  EXPECT_NEAR(mover.Velocity().x, 3, 1e-3f);
  EXPECT_NEAR(mover.Velocity().y, 0, 1e-3f);

  // The edge at 10 less the radius allows x up to 9.5, which leaves 0.1 to go.
  mover.Teleport({9.4f, 0, 5});
  scene.Step(0.1f);
  const uint8_t blocked = mover.Move({0.3f, 0, 0});
  EXPECT_TRUE(blocked & CharacterMover::Sides);
  EXPECT_NEAR(mover.Velocity().x, 1, 1e-3f);  // only 0.1 of the 0.3 asked for
}

TEST_F(CharacterMoverTest, AStepAcrossTheWholeOutlineIsRefused) {
  area.SetFloor({{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}});
  mover.Teleport({9, 0, 5});
  scene.Step(kDt);
  mover.Move({5, 0, 0});  // a single huge step past the edge
  // Still exactly 9 and not 9.5: a step this long is dropped as a whole, not cut short at the
  // edge.
  EXPECT_EQ(hero.Position(), glm::vec3(9, 0, 5));
}

TEST_F(CharacterMoverTest, WithoutAFloorTheGroundIsThePlaneAtZero) {
  scene.Step(kDt);
  mover.Teleport({100, 2, -50});
  for (int i = 0; i < 60; ++i) {
    scene.Step(kDt);
    mover.Move((glm::vec3(1, 0, 0) + CharacterMover::Gravity()) * kDt);
  }
  EXPECT_FLOAT_EQ(hero.Position().y, 0);
  // One second at speed 1 ends near x = 101, so without a floor no edge holds the mover back
  // either.
  EXPECT_GT(hero.Position().x, 100.9f);
}

TEST_F(CharacterMoverTest, TriggerZonesSeeTheMover) {
  hero.SetTag("Player");
  engine::SceneObject& zone = scene.CreateObject("zone");
  zone.SetPosition({0, 0, 5});
  engine::Collider::AddBox(zone, {2, 0.5f, 2}, true);
  ContactLog& log = zone.AddComponent<ContactLog>();
  mover.Teleport({0, 0, 0});
  // Ends at z = 5, the middle of the zone. Many frames inside must still count as one enter.
  Ride({0, 0, 1}, 5, 1.0f);
  EXPECT_EQ(log.enters, 1);
  // Goes on from there to z = 10, past the zone.
  Ride({0, 0, 1}, 5, 1.0f);
  EXPECT_EQ(log.exits, 1);
}

TEST_F(CharacterMoverTest, BadFloorPolygonsAreSkippedWithALogLine) {
  engine::LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::vector<glm::vec3>> polygons = {
      {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}},  // kept
      {{0, 0, 0}, {4, 0, 0}},                        // too few points
      {{0, 0, 0}, {4, 0, 0}, {1, 0, 1}, {0, 0, 4}},  // not convex
      {{0, 0, 0}, {nan, 0, 0}, {4, 0, 4}},           // not a number
      {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},             // no area
      {{4, 0, 4}, {4, 0, 0}, {8, 0, 0}, {8, 0, 4}},  // kept, the other winding
  };
  EXPECT_EQ(area.SetFloor(polygons), 2u);
  // One line for each polygon left out; a bad one must not spoil the rest of the set.
  EXPECT_EQ(log.Count("floor polygon"), 4u);
  // 4 + 4 sides, less the two that coincide at x = 4.
  EXPECT_EQ(area.OutlineEdgeCount(), 6u);  // two squares sharing one edge
  EXPECT_TRUE(area.OnFloor({6, 0, 2}));
  EXPECT_FALSE(area.OnFloor({6, 0, 5}));
  // A circle without size is refused, and 0 is the id that says so.
  EXPECT_EQ(area.AddFootprint(Footprint::Circle({1, 0, 1}, 0)), 0u);
}

}  // namespace

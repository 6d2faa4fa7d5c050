/*
 * Walks agents over small flat surfaces inside a real scene and checks where they end up, how fast
 * they go and what they remember. A test first builds a surface in the scene's NavWorld, then puts
 * an agent on an object and gives it a destination; from there scene.Step moves the object, and
 * the result is read back from the owner's position. Surface, agents and clock belong to the
 * fixture's one scene, which googletest makes afresh for each test, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/LogCapture.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/nav/TestSurfaces.h"

namespace {

using engine::Footprint;
using engine::NavAgent;
using engine::NavWorld;

constexpr float kDt = 1.0f / 60.0f;

class NavAgentTest : public testing::Test {
 protected:
  engine::Scene scene;
  // Must stay below scene: members are initialised in declaration order, and this reference is
  // taken from the scene.
  NavWorld& nav = scene.Service<NavWorld>();

  NavAgent& MakeAgent(const glm::vec3& at, float speed = 3.5f) {
    // The object is placed before the agent is added, so the component starts out at the wanted
    // point.
    engine::SceneObject& object = scene.CreateObject("walker");
    object.SetPosition(at);
    NavAgent& agent = object.AddComponent<NavAgent>();
    agent.SetSpeed(speed);
    return agent;
  }

  // Steps until the agent arrives or `seconds` pass; returns the seconds it took (or -1).
  float RunUntilArrived(NavAgent& agent, float seconds) {
    // The step comes before the check, so the time returned leaves out the step that arrived:
    // arriving on the first step gives 0. Callers therefore compare with >= 0, not > 0.
    for (float t = 0; t < seconds; t += kDt) {
      scene.Step(kDt);
      if (agent.Arrived()) {
        return t;
      }
    }
    return -1;
  }
};

TEST_F(NavAgentTest, WalksRoundAnObstacleToItsDestination) {
  NavWorld::Source source = test_surfaces::Rectangle(20, 10);
  // Covers x 9.5 to 10.5 and z 0 to 7, so the straight line at z = 2 is blocked and the way round
  // lies above z = 7.
  const Footprint wall = Footprint::Box({10, 0, 3.5f}, {0.5f, 3.5f});
  source.footprints.push_back(wall);
  ASSERT_TRUE(nav.Build(source));
  NavAgent& agent = MakeAgent({2, 0, 2});
  ASSERT_TRUE(agent.SetDestination({18, 0, 2}));

  float fastest = 0;
  bool arrived = false;
  // The way round is a little over 19 units, about 5.5 seconds at speed 3.5. The limit of 1200
  // frames (20 seconds) ends the loop if the agent gets stuck.
  for (int frame = 0; frame < 60 * 20 && !arrived; ++frame) {
    scene.Step(kDt);
    const glm::vec3 p = agent.Owner().Position();
    ASSERT_FALSE(wall.Contains({p.x, p.z})) << "walked into the wall at frame " << frame;
    fastest = std::max(fastest, glm::length(agent.Velocity()));
    arrived = agent.Arrived();
  }
  ASSERT_TRUE(arrived);
  EXPECT_LT(glm::distance(agent.Owner().Position(), glm::vec3(18, 0, 2)), 0.2f);
  EXPECT_GT(fastest, 3.0f);
  EXPECT_LE(fastest, 3.5f + 0.01f);
  // Arrival may be reported while the agent is still braking, so it gets one more second before
  // its speed must be near zero.
  for (int i = 0; i < 60; ++i) {
    scene.Step(kDt);
  }
  EXPECT_LT(glm::length(agent.Velocity()), 0.05f);
}

TEST_F(NavAgentTest, StoppingDistanceEndsTheWalkEarly) {
  ASSERT_TRUE(nav.Build(test_surfaces::Rectangle(20, 10)));
  NavAgent& agent = MakeAgent({2, 0, 5});
  agent.stoppingDistance = 2;
  agent.SetDestination({18, 0, 5});
  ASSERT_GE(RunUntilArrived(agent, 10), 0);
  // Two more seconds show that it comes to rest near the 2 unit mark and does not creep on to the
  // destination itself.
  for (int i = 0; i < 120; ++i) {
    scene.Step(kDt);
  }
  const float left = glm::distance(agent.Owner().Position(), glm::vec3(18, 0, 5));
  EXPECT_LE(left, 2.05f);
  EXPECT_GT(left, 1.0f);
}

TEST_F(NavAgentTest, SpeedSetsHowFarItGoesInASecond) {
  ASSERT_TRUE(nav.Build(test_surfaces::Rectangle(40, 10)));
  NavAgent& slow = MakeAgent({2, 0, 2}, 1);
  NavAgent& fast = MakeAgent({2, 0, 8}, 5);
  // At 100 the fast agent needs 0.05 s to reach speed 5 and loses about 0.125 units by it, well
  // inside the 0.3 allowed below.
  slow.SetAcceleration(100);
  fast.SetAcceleration(100);
  slow.SetDestination({38, 0, 2});
  fast.SetDestination({38, 0, 8});
  for (int i = 0; i < 61; ++i) {  // the first step places them
    scene.Step(kDt);
  }
  EXPECT_NEAR(slow.Owner().Position().x - 2, 1.0f, 0.15f);
  EXPECT_NEAR(fast.Owner().Position().x - 2, 5.0f, 0.3f);
}

TEST_F(NavAgentTest, DisabledAgentLeavesTheCrowdAndForgetsItsDestination) {
  ASSERT_TRUE(nav.Build(test_surfaces::Rectangle(20, 10)));
  NavAgent& agent = MakeAgent({2, 0, 5});
  agent.SetDestination({18, 0, 5});
  for (int i = 0; i < 30; ++i) {
    scene.Step(kDt);
  }
  ASSERT_TRUE(agent.IsOnNavMesh());
  agent.SetEnabled(false);
  // Checked without a step in between: disabling must take effect at once.
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_FALSE(agent.HasDestination());
  EXPECT_EQ(agent.Velocity(), glm::vec3(0));
  agent.Owner().SetPosition({5, 0, 8});
  agent.Owner().LookAt({5, 0, 0});
  scene.Step(kDt);
  // An exact comparison, since a disabled agent must not write to its object's position at all.
  EXPECT_EQ(agent.Owner().Position(), glm::vec3(5, 0, 8));

  agent.SetEnabled(true);
  scene.Step(kDt);
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_NEAR(glm::distance(agent.Owner().Position(), glm::vec3(5, 0, 8)), 0, 0.05f);
  // Coming back must not leave a second entry for the same agent in the crowd.
  EXPECT_EQ(nav.AgentCount(), 1u);
}

TEST_F(NavAgentTest, ObjectMovedByTheGameIsTakenUpFromThere) {
  ASSERT_TRUE(nav.Build(test_surfaces::Rectangle(20, 10)));
  NavAgent& agent = MakeAgent({2, 0, 5});
  agent.SetDestination({18, 0, 5});
  for (int i = 0; i < 30; ++i) {
    scene.Step(kDt);
  }
  agent.Owner().SetPosition({14, 0, 5});  // e.g. an enemy put back at a portal
  scene.Step(kDt);
  // Half a second of walking brought it to x = 3.75 at most, so a pull back to its old place would
  // show here.
  EXPECT_GT(agent.Owner().Position().x, 13.9f);
  EXPECT_TRUE(agent.HasDestination());
  // The 4 units left take a little over a second. From the old place the walk would need more than
  // 4, so the limit of 3 also proves the new start.
  EXPECT_GE(RunUntilArrived(agent, 3), 0);
}

TEST_F(NavAgentTest, AgentOffTheSurfaceWaitsWithOneWarning) {
  ASSERT_TRUE(nav.Build(test_surfaces::Rectangle(10, 10)));
  engine::LogCapture log;
  NavAgent& agent = MakeAgent({40, 0, 40});
  agent.SetDestination({5, 0, 5});
  for (int i = 0; i < 10; ++i) {
    scene.Step(kDt);
  }
  EXPECT_FALSE(agent.IsOnNavMesh());
  // Ten steps off the surface, yet one line: the warning must not repeat each frame.
  EXPECT_EQ(log.Count("too far from the surface"), 1u);
  agent.Owner().SetPosition({1, 0, 1});
  // The destination was given while the agent was off the surface and is not given again, so it
  // must have been kept.
  EXPECT_GE(RunUntilArrived(agent, 5), 0);
}

TEST_F(NavAgentTest, RebuildingTheSurfaceKeepsAgentsWalking) {
  ASSERT_TRUE(nav.Build(test_surfaces::Rectangle(20, 10)));
  NavAgent& agent = MakeAgent({2, 0, 5});
  agent.SetDestination({18, 0, 5});
  for (int i = 0; i < 60; ++i) {
    scene.Step(kDt);
  }
  const float before = agent.Owner().Position().x;
  NavWorld::Source wider = test_surfaces::Rectangle(20, 20);  // the island grew
  ASSERT_TRUE(nav.Build(wider));
  // Asked before the next step, so Build itself has to carry the agents over to the new surface.
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_TRUE(agent.HasDestination());
  EXPECT_NEAR(agent.Owner().Position().x, before, 0.05f);
  EXPECT_GE(RunUntilArrived(agent, 8), 0);
}

TEST_F(NavAgentTest, FrozenTimeHoldsAgentsStill) {
  ASSERT_TRUE(nav.Build(test_surfaces::Rectangle(20, 10)));
  NavAgent& agent = MakeAgent({2, 0, 5});
  agent.SetDestination({18, 0, 5});
  for (int i = 0; i < 30; ++i) {
    scene.Step(kDt);
  }
  scene.GetTime().SetTimeScale(0);
  const glm::vec3 held = agent.Owner().Position();
  for (int i = 0; i < 30; ++i) {
    scene.Step(kDt);
  }
  // Steps still come in at full length; the time scale alone must bring the movement to nothing,
  // hence the exact comparison.
  EXPECT_EQ(agent.Owner().Position(), held);
}

TEST_F(NavAgentTest, StoppedAgentKeepsItsDestinationUntilResumed) {
  ASSERT_TRUE(nav.Build(test_surfaces::Rectangle(20, 10)));
  NavAgent& agent = MakeAgent({2, 0, 5});
  agent.SetDestination({18, 0, 5});
  for (int i = 0; i < 30; ++i) {
    scene.Step(kDt);
  }
  agent.SetStopped(true);
  for (int i = 0; i < 60; ++i) {
    scene.Step(kDt);
  }
  const float held = agent.Owner().Position().x;
  scene.Step(kDt);
  // A walking agent covers about 0.058 units in a step, so 0.01 tells standing from walking.
  EXPECT_NEAR(agent.Owner().Position().x, held, 0.01f);
  agent.SetStopped(false);
  EXPECT_GE(RunUntilArrived(agent, 8), 0);
}

TEST_F(NavAgentTest, AskingForTheSameDestinationEveryFrameKeepsThePath) {
  ASSERT_TRUE(nav.Build(test_surfaces::Rectangle(20, 10)));
  NavAgent& steady = MakeAgent({2, 0, 2});
  NavAgent& asked = MakeAgent({2, 0, 8});
  steady.SetDestination({18, 0, 2});
  float steadyTime = -1;
  float askedTime = -1;
  // Both agents have 16 units to go in lanes of their own, so steady's time is the measure for
  // asked. A path restarted by each small change would make asked late.
  for (int frame = 0; frame < 60 * 10 && (steadyTime < 0 || askedTime < 0); ++frame) {
    const float wobble = (frame % 2 == 0 ? 0.01f : -0.01f);
    asked.SetDestination({18, 0, 8 + wobble});  // as an enemy's Move does each frame
    scene.Step(kDt);
    if (steadyTime < 0 && steady.Arrived()) {
      steadyTime = static_cast<float>(frame) * kDt;
    }
    if (askedTime < 0 && asked.Arrived()) {
      askedTime = static_cast<float>(frame) * kDt;
    }
  }
  ASSERT_GE(steadyTime, 0);
  ASSERT_GE(askedTime, 0);
  EXPECT_NEAR(askedTime, steadyTime, 0.1f);
  asked.SetDestination({18, 0, 8});
  scene.Step(kDt);
  EXPECT_TRUE(asked.Arrived()) << "still there: no new walk";
  asked.SetDestination({10, 0, 8});
  // No step since the new destination: Arrived must turn false at once, or a caller could take the
  // old arrival for the new one.
  EXPECT_FALSE(asked.Arrived()) << "a real change is a new walk";
}

TEST_F(NavAgentTest, TurnsTowardWhereItGoes) {
  ASSERT_TRUE(nav.Build(test_surfaces::Rectangle(20, 20)));
  NavAgent& agent = MakeAgent({10, 0, 2});
  agent.angularSpeed = 720;
  agent.SetDestination({10, 0, 18});
  for (int i = 0; i < 60; ++i) {
    scene.Step(kDt);
  }
  // 0.99 allows about 8 degrees off +z, the direction of the walk.
  EXPECT_GT(agent.Owner().Forward().z, 0.99f);
}

}  // namespace

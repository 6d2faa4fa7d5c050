#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/nav/TestSurfaces.h"

namespace {

using engine::NavAgent;
using engine::NavWorld;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kOuterRadius = 2.0f;

// 200 agents on the tiles of a 61-tile island, up to four a tile, each sent to the place mirrored
// through the middle.
std::vector<NavAgent*> AddCrossing(engine::Scene& scene, NavAgent::Avoidance avoidance) {
  const std::vector<glm::vec3> centers = test_surfaces::HexIslandCenters(4, kOuterRadius);
  const glm::vec3 corners[] = {
      {-0.6f, 0, -0.6f}, {0.6f, 0, 0.6f}, {0.6f, 0, -0.6f}, {-0.6f, 0, 0.6f}};
  std::vector<NavAgent*> agents;
  for (size_t i = 0; i < 200; ++i) {
    const glm::vec3 start = centers[i % centers.size()] + corners[i / centers.size()];
    engine::SceneObject& o = scene.CreateObject("agent");
    o.SetPosition(start);
    NavAgent& agent = o.AddComponent<NavAgent>();
    agent.SetSpeed(3.5f);
    agent.SetAvoidance(avoidance);
    agent.stoppingDistance = 0.8f;  // as an enemy stops short of its attack point
    agent.SetDestination(-start);
    agents.push_back(&agent);
  }
  return agents;
}

// The crowd meets in the middle and has to get through itself.
TEST(Crowd, TwoHundredAgentsCrossTheIslandAndEveryOneArrives) {
  engine::Scene scene;
  NavWorld& nav = scene.Service<NavWorld>();
  ASSERT_TRUE(nav.Build(test_surfaces::HexIsland(4, kOuterRadius)));
  const std::vector<NavAgent*> agents = AddCrossing(scene, NavAgent::Avoidance::None);
  int frames = 0;
  auto allArrived = [&] {
    return std::all_of(agents.begin(), agents.end(), [](NavAgent* a) { return a->Arrived(); });
  };
  for (; frames < 60 * 60 && !allArrived(); ++frames) {
    scene.Step(kDt);
  }
  for (size_t i = 0; i < agents.size(); ++i) {
    EXPECT_TRUE(agents[i]->Arrived())
        << "agent " << i << " stuck at x " << agents[i]->Owner().Position().x << " z "
        << agents[i]->Owner().Position().z;
  }
  EXPECT_LT(frames, 60 * 60);
}

// Watches every pair of agents for overlap over a run. A pair closer than kDeep of their radii's
// sum has one body mostly inside the other: one walked into or through the other. Closer than
// kShallow, a quarter of the two overlaps: brief pushes in a crush are allowed, lasting ones not.
class OverlapWatch {
 public:
  static constexpr float kDeep = 0.5f;
  static constexpr float kShallow = 0.75f;
  static constexpr int kLongestShallowFrames = 15;

  void Check(const std::vector<NavAgent*>& agents) {
    const size_t n = agents.size();
    runs_.resize(n * n, 0);
    for (size_t i = 0; i < n; ++i) {
      const glm::vec3 a = agents[i]->Owner().Position();
      for (size_t j = i + 1; j < n; ++j) {
        const glm::vec3 b = agents[j]->Owner().Position();
        const float sum = agents[i]->Radius() + agents[j]->Radius();
        const float d2 = (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
        int& run = runs_[i * n + j];
        if (d2 >= sum * sum) {
          run = 0;  // not touching: the common case, kept cheap
          continue;
        }
        const float share = std::sqrt(d2) / sum;
        closest = std::min(closest, share);
        run = share < kShallow ? run + 1 : 0;
        longestShallow = std::max(longestShallow, run);
      }
    }
  }

  float closest = 10;  // the closest any pair came, as a share of their radii's sum
  int longestShallow = 0;

 private:
  std::vector<int> runs_;
};

// Steps the scene until every agent has arrived or `seconds` have passed; true when all arrived.
bool RunUntilArrived(engine::Scene& scene, const std::vector<NavAgent*>& agents, float dt,
                     float seconds, OverlapWatch& watch) {
  auto allArrived = [&] {
    return std::all_of(agents.begin(), agents.end(), [](NavAgent* a) { return a->Arrived(); });
  };
  for (float t = 0; t < seconds && !allArrived(); t += dt) {
    scene.Step(dt);
    watch.Check(agents);
  }
  return allArrived();
}

void ExpectNoOverlap(const OverlapWatch& watch) {
  EXPECT_GE(watch.closest, OverlapWatch::kDeep) << "two agents walked into each other";
  EXPECT_LE(watch.longestShallow, OverlapWatch::kLongestShallowFrames)
      << "two agents stayed inside each other";
}

// Default settings but for far agents deciding in one step of `interval`.
NavWorld::Settings FarRate(int interval) {
  NavWorld::Settings settings;
  settings.farStepInterval = interval;
  return settings;
}

struct CrowdCase {
  const char* name;
  NavAgent::Avoidance avoidance;
  float dt;
  int farStepInterval = 1;  // above 1: the player looks at the western shore
  friend void PrintTo(const CrowdCase& c, std::ostream* out) { *out << c.name; }
};

class CrowdCrossing : public testing::TestWithParam<CrowdCase> {};

// The crossing above, watched for overlap: with or without velocity sampling, and in coarse fixed
// steps (the crowd walks a long frame in shorter steps), nobody walks through anybody, and the
// agents that arrive first step aside for those still coming through.
TEST_P(CrowdCrossing, TwoHundredAgentsCrossTheIslandWithoutWalkingIntoEachOther) {
  engine::Scene scene;
  NavWorld& nav = scene.Service<NavWorld>();
  nav.SetFocus({-12, 0, 0}, 10);
  ASSERT_TRUE(
      nav.Build(test_surfaces::HexIsland(4, kOuterRadius), FarRate(GetParam().farStepInterval)));
  const std::vector<NavAgent*> agents = AddCrossing(scene, GetParam().avoidance);
  OverlapWatch watch;
  EXPECT_TRUE(RunUntilArrived(scene, agents, GetParam().dt, 60, watch));
  for (size_t i = 0; i < agents.size(); ++i) {
    EXPECT_TRUE(agents[i]->Arrived())
        << "agent " << i << " stuck at x " << agents[i]->Owner().Position().x << " z "
        << agents[i]->Owner().Position().z;
  }
  ExpectNoOverlap(watch);
}

INSTANTIATE_TEST_SUITE_P(
    Crowd, CrowdCrossing,
    testing::Values(CrowdCase{"Plain", NavAgent::Avoidance::None, kDt},
                    CrowdCase{"Sampling", NavAgent::Avoidance::Low, kDt},
                    CrowdCase{"CoarseSteps", NavAgent::Avoidance::None, 0.1f},
                    CrowdCase{"FarAgentsAtAQuarterRate", NavAgent::Avoidance::Low, kDt, 4}),
    [](const testing::TestParamInfo<CrowdCase>& param) { return std::string(param.param.name); });

// Right on one line, neither has a side to pass on; both step to their own right and go by.
TEST(Crowd, TwoAgentsMeetingHeadOnOnOneLinePassEachOther) {
  for (NavAgent::Avoidance avoidance : {NavAgent::Avoidance::None, NavAgent::Avoidance::Low}) {
    engine::Scene scene;
    NavWorld& nav = scene.Service<NavWorld>();
    ASSERT_TRUE(nav.Build(test_surfaces::HexIsland(4, kOuterRadius)));
    std::vector<NavAgent*> agents;
    for (float x : {-8.0f, 8.0f}) {
      engine::SceneObject& o = scene.CreateObject("agent");
      o.SetPosition({x, 0, 0});
      NavAgent& agent = o.AddComponent<NavAgent>();
      agent.SetAvoidance(avoidance);
      agent.stoppingDistance = 0.1f;
      agent.SetDestination({-x, 0, 0});
      agents.push_back(&agent);
    }
    OverlapWatch watch;
    EXPECT_TRUE(RunUntilArrived(scene, agents, kDt, 20, watch))
        << "held up at x " << agents[0]->Owner().Position().x;
    ExpectNoOverlap(watch);
  }
}

// A row of agents standing closer together than a body's width stands across the way: the one
// walking through makes them step aside rather than stopping in front of them, and the row is
// still standing (and arrived) once it has gone by.
TEST(Crowd, StandingAgentsMakeWayForOneWalkingThrough) {
  engine::Scene scene;
  NavWorld& nav = scene.Service<NavWorld>();
  ASSERT_TRUE(nav.Build(test_surfaces::Rectangle(20, 12)));
  std::vector<NavAgent*> row;
  for (int i = 0; i < 9; ++i) {
    engine::SceneObject& o = scene.CreateObject("standing");
    o.SetPosition({10, 0, 1.2f + 1.2f * static_cast<float>(i)});
    NavAgent& agent = o.AddComponent<NavAgent>();
    agent.SetDestination(o.Position());
    row.push_back(&agent);
  }
  engine::SceneObject& o = scene.CreateObject("walker");
  o.SetPosition({2, 0, 6});
  NavAgent& walker = o.AddComponent<NavAgent>();
  walker.SetAvoidance(NavAgent::Avoidance::Low);
  walker.stoppingDistance = 0.1f;
  walker.SetDestination({18, 0, 6});
  std::vector<NavAgent*> all = row;
  all.push_back(&walker);
  OverlapWatch watch;
  EXPECT_TRUE(RunUntilArrived(scene, all, kDt, 20, watch))
      << "held up at x " << walker.Owner().Position().x;
  ExpectNoOverlap(watch);
  for (int i = 0; i < 60; ++i) {
    scene.Step(kDt);
  }
  for (NavAgent* agent : row) {
    EXPECT_TRUE(agent->Arrived());
    EXPECT_LT(glm::length(agent->Velocity()), 0.05f) << "still moving after making way";
  }
}

// Enemies appear at their portal's one point: standing agents on top of each other part and come
// to rest side by side, near where they were made.
TEST(Crowd, AgentsMadeAtOnePointSpreadOut) {
  engine::Scene scene;
  NavWorld& nav = scene.Service<NavWorld>();
  ASSERT_TRUE(nav.Build(test_surfaces::HexIsland(4, kOuterRadius)));
  const glm::vec3 portal(6.9f, 0, 0);
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 5; ++i) {
    engine::SceneObject& o = scene.CreateObject("agent");
    o.SetPosition(portal);
    agents.push_back(&o.AddComponent<NavAgent>());
  }
  OverlapWatch watch;
  for (int i = 0; i < 90; ++i) {
    scene.Step(kDt);
  }
  watch.Check(agents);
  EXPECT_GE(watch.closest, 0.95f) << "still on top of each other";
  for (NavAgent* agent : agents) {
    EXPECT_LT(glm::distance(agent->Owner().Position(), portal), 1.5f);
    EXPECT_LT(glm::length(agent->Velocity()), 0.05f) << "still moving";
  }
}

// Four agents in a row along a 20 by 12 rectangle, one every four units from x 2, standing.
std::vector<NavAgent*> AddRow(engine::Scene& scene) {
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject& o = scene.CreateObject("agent");
    o.SetPosition({2 + 4 * static_cast<float>(i), 0, 6});
    agents.push_back(&o.AddComponent<NavAgent>());
  }
  return agents;
}

std::vector<uint32_t> DecisionSteps(const std::vector<NavAgent*>& agents) {
  std::vector<uint32_t> steps;
  for (const NavAgent* agent : agents) {
    steps.push_back(agent->DecisionSteps());
  }
  return steps;
}

// Far agents decide in one step of four, each in its own (by crowd slot), so every step has its
// share of them; near agents decide every step; long frames count their steps.
TEST(Crowd, FarAgentsDecideInOneStepOfTheirIntervalStaggeredAcrossThem) {
  engine::Scene scene;
  NavWorld& nav = scene.Service<NavWorld>();
  ASSERT_TRUE(nav.Build(test_surfaces::Rectangle(20, 12), FarRate(4)));
  const std::vector<NavAgent*> far = AddRow(scene);
  engine::SceneObject& o = scene.CreateObject("near");
  o.SetPosition({18, 0, 2});
  NavAgent& near = o.AddComponent<NavAgent>();
  nav.SetFocus({18, 0, 0}, 3);
  scene.Step(kDt);  // places every agent
  for (NavAgent* agent : far) {
    EXPECT_TRUE(nav.IsFar(*agent));
  }
  EXPECT_FALSE(nav.IsFar(near));
  const std::vector<uint32_t> start = DecisionSteps(far);
  std::vector<uint32_t> before = start;
  const uint32_t nearBefore = near.DecisionSteps();
  for (int step = 0; step < 12; ++step) {
    scene.Step(kDt);
    const std::vector<uint32_t> after = DecisionSteps(far);
    int decided = 0;
    for (size_t i = 0; i < far.size(); ++i) {
      decided += static_cast<int>(after[i] - before[i]);
    }
    EXPECT_EQ(decided, 1) << "step " << step;
    before = after;
  }
  for (size_t i = 0; i < far.size(); ++i) {
    EXPECT_EQ(far[i]->DecisionSteps() - start[i], 3u) << "agent " << i;
  }
  EXPECT_EQ(near.DecisionSteps() - nearBefore, 12u);
  scene.Step(0.1f);  // three steps of 1/30 s
  EXPECT_EQ(near.DecisionSteps() - nearBefore, 15u);
}

// An agent is near or far by where it stands against the focus now: moving the focus along the
// row makes the agents it passes decide every step, and those it left one step in four. Without
// a focus everybody is near.
TEST(Crowd, AgentsTurnNearAndFarAsTheFocusMoves) {
  engine::Scene scene;
  NavWorld& nav = scene.Service<NavWorld>();
  ASSERT_TRUE(nav.Build(test_surfaces::Rectangle(20, 12), FarRate(4)));
  const std::vector<NavAgent*> agents = AddRow(scene);
  scene.Step(kDt);
  for (size_t focus = 0; focus < agents.size(); ++focus) {
    nav.SetFocus(agents[focus]->Owner().Position(), 2);
    const std::vector<uint32_t> before = DecisionSteps(agents);
    for (int step = 0; step < 8; ++step) {
      scene.Step(kDt);
    }
    for (size_t i = 0; i < agents.size(); ++i) {
      EXPECT_EQ(nav.IsFar(*agents[i]), i != focus);
      EXPECT_EQ(agents[i]->DecisionSteps() - before[i], i == focus ? 8u : 2u)
          << "agent " << i << ", focus on " << focus;
    }
  }
  nav.ClearFocus();
  const std::vector<uint32_t> before = DecisionSteps(agents);
  for (int step = 0; step < 8; ++step) {
    scene.Step(kDt);
  }
  for (size_t i = 0; i < agents.size(); ++i) {
    EXPECT_FALSE(nav.IsFar(*agents[i]));
    EXPECT_EQ(agents[i]->DecisionSteps() - before[i], 8u);
  }
}

// The far agents' turns come from the steps taken and the crowd slots: two runs of the same
// frames walk the same, to the bit.
TEST(Crowd, FarAgentsAtALowerRateWalkTheSameEveryRun) {
  auto run = [] {
    engine::Scene scene;
    NavWorld& nav = scene.Service<NavWorld>();
    nav.SetFocus({-12, 0, 0}, 10);
    EXPECT_TRUE(nav.Build(test_surfaces::HexIsland(4, kOuterRadius), FarRate(4)));
    const std::vector<NavAgent*> agents = AddCrossing(scene, NavAgent::Avoidance::Low);
    for (int i = 0; i < 120; ++i) {
      scene.Step(kDt);
    }
    std::vector<glm::vec3> positions;
    for (const NavAgent* agent : agents) {
      positions.push_back(agent->Owner().Position());
    }
    return positions;
  };
  EXPECT_EQ(run(), run());
}

TEST(Crowd, AFullCrowdSaysSoOnceAndTheAgentsPastItWait) {
  engine::Scene scene;
  NavWorld& nav = scene.Service<NavWorld>();
  NavWorld::Settings settings;
  settings.maxAgents = 3;
  ASSERT_TRUE(nav.Build(test_surfaces::HexIsland(4, kOuterRadius), settings));
  const std::vector<glm::vec3> centers = test_surfaces::HexIslandCenters(4, kOuterRadius);
  engine::LogCapture log;
  std::vector<NavAgent*> agents;
  for (size_t i = 0; i < 6; ++i) {
    engine::SceneObject& o = scene.CreateObject("agent");
    o.SetPosition(centers[i]);
    agents.push_back(&o.AddComponent<NavAgent>());
    agents.back()->SetDestination(-centers[i]);
  }
  for (int i = 0; i < 30; ++i) {
    scene.Step(kDt);
  }
  EXPECT_EQ(log.Count("the crowd is full"), 1u);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines().front().find("3 agents"), std::string::npos) << log.Lines().front();
  EXPECT_NE(agents[0]->Owner().Position(), centers[0]);  // on its way
  EXPECT_EQ(agents[5]->Owner().Position(), centers[5]);  // waits
}

}  // namespace

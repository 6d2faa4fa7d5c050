#include <gtest/gtest.h>

#include <algorithm>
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

// 200 agents start on the tiles of a 61-tile island, up to four a tile, and each crosses to the
// place mirrored through the middle, so the crowd meets in the middle and has to get through
// itself.
TEST(Crowd, TwoHundredAgentsCrossTheIslandAndEveryOneArrives) {
  engine::Scene scene;
  NavWorld& nav = scene.Service<NavWorld>();
  ASSERT_TRUE(nav.Build(test_surfaces::HexIsland(4, kOuterRadius)));
  const std::vector<glm::vec3> centers = test_surfaces::HexIslandCenters(4, kOuterRadius);
  const glm::vec3 corners[] = {
      {-0.6f, 0, -0.6f}, {0.6f, 0, 0.6f}, {0.6f, 0, -0.6f}, {-0.6f, 0, 0.6f}};
  std::vector<NavAgent*> agents;
  for (size_t i = 0; i < 200; ++i) {
    const glm::vec3& tile = centers[i % centers.size()];
    const glm::vec3 offset = corners[i / centers.size()];
    engine::SceneObject& o = scene.CreateObject("agent");
    o.SetPosition(tile + offset);
    NavAgent& agent = o.AddComponent<NavAgent>();
    agent.SetSpeed(3.5f);
    agent.stoppingDistance = 0.8f;  // as an enemy stops short of its attack point
    agent.SetDestination(-tile - offset);
    agents.push_back(&agent);
  }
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

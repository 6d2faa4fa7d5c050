// One frame of the navigation crowd: 200 agents crossing a 61-tile hex island (the size of the
// default island: four rings of tiles round the middle one, outer radius 2), each given a new
// far destination when it arrives, so the crowd keeps steering, avoiding and re-planning. Every
// path crosses the middle of the island, where the agents (who do not walk through one another)
// queue in a crush; 500 agents cover about two fifths of the island. With the far rate on, the
// player looks at one side of the island: agents farther than kNearDistance from there decide
// (velocity sampling, corridor straightening) in one crowd step of kFarStepInterval.
// Timed: the navigation step alone (NavWorld::StepFrame), which the scene runs once a frame; and
// building the island's surface from its triangles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr float kOuterRadius = 2.0f;
constexpr int kRings = 4;
constexpr float kDt = 1.0f / 60.0f;
const glm::vec3 kFocus(-12.0f, 0, 0);  // near the western shore
constexpr float kNearDistance = 10.0f;
constexpr int kFarStepInterval = 4;

std::vector<glm::vec3> TileCenters() {
  const float inner = kOuterRadius * 0.8660254f;
  std::vector<glm::vec3> centers;
  for (int r = -kRings; r <= kRings; ++r) {
    for (int q = -kRings; q <= kRings; ++q) {
      if (std::abs(q + r) <= kRings) {
        centers.emplace_back(2 * inner * (static_cast<float>(q) + 0.5f * static_cast<float>(r)), 0,
                             1.5f * kOuterRadius * static_cast<float>(r));
      }
    }
  }
  return centers;
}

engine::NavWorld::Source Island(const std::vector<glm::vec3>& centers) {
  engine::NavWorld::Source source;
  for (const glm::vec3& c : centers) {
    const auto base = static_cast<uint32_t>(source.vertices.size());
    for (int k = 0; k < 6; ++k) {
      const float angle = (60.0f * static_cast<float>(k) + 30.0f) * 3.14159265f / 180.0f;
      source.vertices.push_back(
          c + glm::vec3(kOuterRadius * std::cos(angle), 0, kOuterRadius * std::sin(angle)));
    }
    for (uint32_t k = 1; k + 1 < 6; ++k) {
      source.triangles.insert(source.triangles.end(), {base, base + k, base + k + 1});
    }
  }
  return source;
}

// A point on a tile on the far side of the island from `from`.
glm::vec3 FarPoint(const std::vector<glm::vec3>& centers, const glm::vec3& from,
                   engine::Random& random) {
  for (;;) {
    const glm::vec3& c =
        centers[static_cast<size_t>(random.Range(0, static_cast<int>(centers.size())))];
    if (glm::dot(c, from) < 0 || glm::length(from) < 1) {
      return c + glm::vec3(random.Range(-1.2f, 1.2f), 0, random.Range(-1.2f, 1.2f));
    }
  }
}

void CrowdFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto avoidance = static_cast<engine::NavAgent::Avoidance>(state.range(1));
  engine::Scene scene;
  engine::NavWorld& nav = scene.Service<engine::NavWorld>();
  const std::vector<glm::vec3> centers = TileCenters();
  engine::NavWorld::Settings settings;
  if (state.range(2) != 0) {
    settings.farStepInterval = kFarStepInterval;
    nav.SetFocus(kFocus, kNearDistance);
  }
  nav.Build(Island(centers), settings);
  engine::Random random(7);
  std::vector<engine::NavAgent*> agents;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& o = scene.CreateObject("agent");
    const glm::vec3& start =
        centers[static_cast<size_t>(random.Range(0, static_cast<int>(centers.size())))];
    o.SetPosition(start + glm::vec3(random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)));
    engine::NavAgent& agent = o.AddComponent<engine::NavAgent>();
    agent.SetSpeed(3.5f);
    agent.SetAvoidance(avoidance);
    agent.stoppingDistance = 0.8f;  // as an enemy stops short of its attack point
    agent.SetDestination(FarPoint(centers, start, random));
    agents.push_back(&agent);
  }
  for (int i = 0; i < 120; ++i) {  // plan every path and get the crowd moving
    scene.Step(kDt);
  }
  size_t allocations = 0;
  size_t frames = 0;
  size_t far = 0;
  for (auto _ : state) {
    for (engine::NavAgent* agent : agents) {
      if (agent->Arrived()) {
        agent->SetDestination(FarPoint(centers, agent->Owner().Position(), random));
      }
    }
    const size_t before = testsupport::AllocationCount();
    nav.StepFrame(scene.GetTime());
    allocations += testsupport::AllocationCount() - before;
    ++frames;
  }
  for (engine::NavAgent* agent : agents) {
    far += nav.IsFar(*agent) ? 1 : 0;
  }
  state.counters["agents"] = static_cast<double>(nav.AgentCount());
  state.counters["far"] = static_cast<double>(far);
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  if (allocations != 0) {
    state.SkipWithError("a warm crowd step allocated");
  }
}

// Building the navigation surface of the whole island (what a rebuild costs).
void BuildSurface(benchmark::State& state) {
  engine::Scene scene;
  engine::NavWorld& nav = scene.Service<engine::NavWorld>();
  const engine::NavWorld::Source source = Island(TileCenters());
  for (auto _ : state) {
    benchmark::DoNotOptimize(nav.Build(source));
  }
  state.counters["polygons"] = nav.PolygonCount();
}

}  // namespace

BENCHMARK(BuildSurface)->Unit(benchmark::kMillisecond);

// Arguments: agents, avoidance quality (0 none, the agents' default; 1 low, 2 medium, 3 high),
// far rate (0 off: every agent decides every step; 1 on, the focus at the western shore).
BENCHMARK(CrowdFrame)
    ->Args({200, 0, 0})
    ->Args({200, 1, 0})
    ->Args({200, 1, 1})
    ->Args({200, 2, 0})
    ->Args({500, 0, 0})
    ->Args({500, 1, 0})
    ->Args({500, 1, 1})
    ->Args({50, 0, 0})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

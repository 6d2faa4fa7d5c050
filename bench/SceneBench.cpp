// The scene's own costs: a frame of 1,000 objects that all work every frame; a frame of 1,000
// objects of which only 10 override Update (the game's shape: most components only react to
// channels and triggers); and reading the world position of an object five levels deep.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/Scene.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Spinner : engine::Component {
  float angle = 0;
  void Update() override { angle += GetTime().DeltaTime(); }
};

// Overrides none of the per-frame calls.
struct Listener : engine::Component {
  int heard = 0;
  void OnEnable() override { ++heard; }
};

void SceneFrame(benchmark::State& state) {
  engine::Scene scene;
  for (int i = 0; i < 1000; ++i) {
    scene.CreateObject("o" + std::to_string(i)).AddComponent<Spinner>();
  }
  scene.Step(kDt);  // warm: everything started
  for (auto _ : state) {
    scene.Step(kDt);
  }
}

void SceneFrameTenOfAThousandUpdate(benchmark::State& state) {
  engine::Scene scene;
  for (int i = 0; i < 1000; ++i) {
    engine::SceneObject& o = scene.CreateObject("o" + std::to_string(i));
    if (i % 100 == 0) {
      o.AddComponent<Spinner>();
    } else {
      o.AddComponent<Listener>();
    }
  }
  scene.Step(kDt);
  for (auto _ : state) {
    scene.Step(kDt);
  }
}

// A chain root/a/b/c/d/leaf, each turned, moved and scaled; the leaf's position read 1,000 times
// while nothing moves.
void WorldPositionFiveDeep(benchmark::State& state) {
  engine::Scene scene;
  engine::SceneObject* o = &scene.CreateObject("root");
  for (int depth = 1; depth <= 5; ++depth) {
    o = &scene.CreateObject("level" + std::to_string(depth), o);
    o->SetLocalPosition({1.0f, 0.5f * static_cast<float>(depth), -0.25f});
    o->SetLocalEulerAngles({0, 15.0f * static_cast<float>(depth), 5});
    o->SetLocalScale({1.1f, 1.1f, 1.1f});
  }
  const engine::SceneObject& leaf = *o;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      benchmark::DoNotOptimize(leaf.Position());
    }
  }
}

}  // namespace

BENCHMARK(SceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(SceneFrameTenOfAThousandUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorldPositionFiveDeep)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

// One frame of a scene with 1,000 objects, each with one trivial per-frame component.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/Scene.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0;
  void Update() override { angle += GetTime().DeltaTime(); }
};

void SceneFrame(benchmark::State& state) {
  engine::Scene scene;
  for (int i = 0; i < 1000; ++i) {
    scene.CreateObject("o" + std::to_string(i)).AddComponent<Spinner>();
  }
  scene.Step(1.0f / 60.0f);  // warm: everything started
  for (auto _ : state) {
    scene.Step(1.0f / 60.0f);
  }
}

}  // namespace

BENCHMARK(SceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

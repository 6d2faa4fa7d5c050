// The off-screen indicator's late step: `targets` places round the camera, about half of them off
// the screen at any time, while the camera pans, so markers move, turn and come and go every
// frame. Each iteration is one frame of a scene holding only the indicator, its canvas, the camera
// and the targets. Warm frames must allocate nothing ("allocs/frame"; the run fails otherwise).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>

#include "engine/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/OffscreenIndicator.h"
#include "engine/ui/OffscreenTarget.h"
#include "engine/ui/UiCanvas.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_IndicatorFrame(benchmark::State& state) {
  const int targets = static_cast<int>(state.range(0));
  engine::Scene scene;
  auto& camera = scene.CreateObject("Camera").AddComponent<engine::Camera>();
  engine::OffscreenIndicator* indicator = nullptr;
  scene.Build("Canvas", [&](engine::SceneObject& root) {
    root.AddComponent<engine::UiCanvas>();
    indicator = &scene.CreateObject("Indicator", &root).AddComponent<engine::OffscreenIndicator>();
  });
  indicator->Init(&camera);
  const char* icons[] = {"wood", "stone", "coin", "iron"};
  for (int i = 0; i < targets; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(targets);
    engine::SceneObject& object = scene.CreateObject("Target");
    object.SetLocalPosition({std::cos(angle) * 25, std::sin(angle) * 14, 10});
    object.AddComponent<engine::OffscreenTarget>().SetIcon(icons[i % 4]);
  }
  long frame = 0;
  const auto step = [&] {
    const float t = static_cast<float>(frame++) * kFrame;
    camera.Owner().SetLocalPosition({std::sin(t) * 12, std::cos(t * 0.7f) * 6, 0});
    scene.Step(kFrame);
  };
  for (int i = 0; i < 120; ++i) {
    step();
  }
  size_t allocations = 0;
  size_t frames = 0;
  for (auto _ : state) {
    const size_t before = testsupport::AllocationCount();
    step();
    allocations += testsupport::AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["markers"] = indicator->MarkerCount();
  if (allocations != 0) {
    state.SkipWithError("a warm frame of the indicator allocated");
  }
}

BENCHMARK(BM_IndicatorFrame)->Arg(2)->Arg(9)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The ad layer's costs: checking one SDK report, and a warm frame of the ad layer (bridge,
// manager with its cooldown and refresh timers and the banner refresh, desktop stand-in with a
// banner up), which must not allocate.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "game/ads/AdManager.h"
#include "game/ads/CallBackInfo.h"
#include "game/core/AssetErrors.h"
#include "game/session/AdsBuilder.h"
#include "game/session/AssetLoader.h"
#include "game/session/GameContent.h"
#include "tests/support/AllocationCounter.h"

namespace {

void BM_ParseReport(benchmark::State& state) {
  const std::string report = R"({"type":"40","param":"3","msg":"watched to the end"})";
  std::string error;
  for (auto _ : state) {
    auto info = OrvanAdManager::CallBackInfo::Parse(report, error);
    benchmark::DoNotOptimize(info);
  }
}
BENCHMARK(BM_ParseReport);

void BM_AdLayerWarmFrame(benchmark::State& state) {
  Common::GameContent content;
  Common::AssetErrors errors;
  if (!Common::GameContent::Load(Common::AssetLoader::DefaultFolder(), content, errors)) {
    state.SkipWithError("the shipped assets do not load");
    return;
  }
  engine::Scene scene;
  const engine::PlatformServices services;
  Common::AdsBuilder::Build(scene, content.assets, content.adSettings, services, "Game");
  OrvanAdManager::AdManager::Request("ico");
  OrvanAdManager::AdManager::Request("nat1");  // a cooldown and an interval counting
  for (int i = 0; i < 120; ++i) {
    scene.Step(1.0f / 60);
  }
  size_t allocations = 0;
  size_t frames = 0;
  for (auto _ : state) {
    const size_t before = testsupport::AllocationCount();
    scene.Step(1.0f / 60);
    allocations += testsupport::AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  if (allocations != 0) {
    state.SkipWithError("a warm frame of the ad layer allocated");
  }
}
// Fewer frames than a banner refresh period (30 s): the refresh itself issues a request.
BENCHMARK(BM_AdLayerWarmFrame)->Iterations(1500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

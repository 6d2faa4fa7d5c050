// Renders the game's island (and the client's test island, with its HUD) for 300 frames at
// 1280x720 on a virtual display with Mesa's software renderer, and reports the median and the
// 95th percentile of the frame times with the OpenGL renderer, and the CPU time of drawing the UI
// (the game's HUD and panels). Without Xvfb it says so and skips.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/client/ClientApp.h"
#include "engine/core/Log.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/client/DemoScene.h"
#include "tests/support/client/VirtualDisplay.h"

namespace {

constexpr int kMeasuredFrames = 300;
constexpr size_t kWarmFrames = 60;  // pools and caches fill during the first second

size_t CountAllocations() {
  return testsupport::AllocationCount();
}

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) {
    return 0;
  }
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1,
                                static_cast<size_t>(fraction * static_cast<double>(values.size())));
  return values[index];
}

VirtualDisplay* Display(std::string& reason) {
  static std::unique_ptr<VirtualDisplay> display;
  static std::string why;
  if (!display) {
    display = std::make_unique<VirtualDisplay>();
    if (!display->Start(why)) {
      display.reset();
    }
  }
  reason = why;
  return display.get();
}

void RenderFrames(benchmark::State& state, bool game, float sceneScale = 1) {
  std::string reason;
  if (Display(reason) == nullptr) {
    state.SkipWithError(("no virtual display, skipped: " + reason).c_str());
    return;
  }
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("hexhold-render-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  if (sceneScale != 1) {
    std::filesystem::create_directories(data);
    std::FILE* settings = std::fopen((data / "client-settings.json").c_str(), "w");
    std::fprintf(settings, "{\"sceneScale\": %.2f}\n", static_cast<double>(sceneScale));
    std::fclose(settings);
  }
  engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
    if (level != engine::LogLevel::Info) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
  });
  ClientApp::FrameRecord record;
  record.allocationCounter = &CountAllocations;
  for (auto _ : state) {
    RunOptions options;
    options.dataDir = data.string();
    options.noAnalytics = true;
    options.width = 1280;
    options.height = 720;
    options.frames = kMeasuredFrames + 2;  // the first two are warm-up
    ClientApp client(options);
    client.Record(&record);
    const ClientApp::Setup demo = [](engine::Scene& scene, const engine::PlatformServices&) {
      DemoScene::Build(scene);
    };
    const std::optional<int> status = client.Run(game ? nullptr : demo);
    if (!status || *status != 0) {
      state.SkipWithError("the client did not run");
      break;
    }
  }
  engine::Log::SetSink({});
  std::filesystem::remove_all(data);
  const double median = Percentile(record.milliseconds, 0.5);
  const double p95 = Percentile(record.milliseconds, 0.95);
  std::vector<double> warm;
  for (size_t i = kWarmFrames; i < record.allocations.size(); ++i) {
    warm.push_back(static_cast<double>(record.allocations[i]));
  }
  const double allocationsMedian = Percentile(warm, 0.5);
  const double uiMedian = Percentile(record.uiMilliseconds, 0.5);
  const double uiP95 = Percentile(record.uiMilliseconds, 0.95);
  const double allocationsMax = Percentile(warm, 1.0);
  state.counters["frames"] = static_cast<double>(record.milliseconds.size());
  state.counters["allocs_per_frame"] = allocationsMedian;
  state.counters["allocs_max"] = allocationsMax;
  state.counters["median_ms"] = median;
  state.counters["p95_ms"] = p95;
  state.counters["ui_median_ms"] = uiMedian;
  state.counters["ui_p95_ms"] = uiP95;
  state.SetLabel(record.renderer);
  std::printf(
      "%s: %zu frames at 1280x720 (scene at %.0f%%), median %.2f ms, 95th percentile %.2f ms (UI "
      "drawing: median %.3f ms, 95th percentile %.3f ms of CPU), on %s\n",
      game ? "game island" : "test island with HUD", record.milliseconds.size(),
      static_cast<double>(sceneScale) * 100, median, p95, uiMedian, uiP95, record.renderer.c_str());
}

void BM_RenderGameIsland(benchmark::State& state) {
  RenderFrames(state, true);
}
void BM_RenderTestIslandWithHud(benchmark::State& state) {
  RenderFrames(state, false);
}
// The game's island with the scene at half the window's resolution (the client setting
// sceneScale), the UI at full.
void BM_RenderGameIslandHalfScene(benchmark::State& state) {
  RenderFrames(state, true, 0.5f);
}

BENCHMARK(BM_RenderGameIsland)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderTestIslandWithHud)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderGameIslandHalfScene)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

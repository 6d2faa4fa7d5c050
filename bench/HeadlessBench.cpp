// The headless fast-forward: the whole game played without a window from a save past the
// tutorial, on the shipped island, as `hexhold --headless --seconds 1200` does. Reported as game
// seconds played per wall-clock second ("game_s_per_s").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/headless/HeadlessRunner.h"
#include "app/platform/FileKeyValueStore.h"
#include "engine/core/Log.h"

namespace {

constexpr double kGameSeconds = 1200;

void HeadlessFastForward(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path data =
      fs::temp_directory_path() / ("hexhold-headless-bench-" + std::to_string(getpid()));
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  std::FILE* out = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(data);
    fs::create_directories(data);
    {
      FileKeyValueStore store(data.string());
      store.Set(
          "_playerSave",
          R"({"<TutorialStep>k__BackingField":99,"<IsTutorialComplite>k__BackingField":true})");
      store.Save();
    }
    RunOptions options;
    options.headless = true;
    options.dataDir = data.string();
    options.noAnalytics = true;
    options.seconds = kGameSeconds;
    options.seed = 7;
    HeadlessRunner runner(options);
    runner.SetOutput(out);
    state.ResumeTiming();
    if (runner.Run(nullptr) != 0) {
      state.SkipWithError("the headless run failed");
      break;
    }
  }
  std::fclose(out);
  engine::Log::SetSink({});
  fs::remove_all(data);
  state.counters["game_s_per_s"] =
      benchmark::Counter(kGameSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(HeadlessFastForward)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();

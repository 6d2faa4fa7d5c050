// The frame in which the level starts: the loading bar completes and, inside that one frame, the
// save game is loaded, the island built from it, the level started (HUD, cameras, the hero at
// the spawn point, resource nodes) and the first period begun. The shipped game as the program
// builds it, with its loading screen; the frames before it are stepped unmeasured. The cases:
//   - a new save past the tutorial, and the built-up island (every tile open, every building at
//     its highest level), headless: the scene's step alone;
//   - the same two in the client on a virtual display with Mesa's software renderer: the whole
//     frame, the step and its drawing (the scene never drawn before). Without Xvfb they say so
//     and skip.
// Each reports the frame's milliseconds and its heap allocations (the client's also the median
// of the game frames after it), and checks that the level started in the measured frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/client/ClientApp.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/scene/Scene.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/session/GameScene.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BuiltUpIsland.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/client/VirtualDisplay.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kLoadingSeconds = 0.5f;  // the loading bar, shorter than the shipped one
constexpr int kMostFrames = 600;

// Counts the level starts, and notes the frame of the first.
struct LevelStarts {
  int count = 0;
  int frame = -1;
  int* now = nullptr;
  void Started() {
    if (count++ == 0 && now != nullptr) {
      frame = *now;
    }
  }
};

// The shipped game on the save text in `store`, with a loading bar of kLoadingSeconds.
Common::GameScene::Parts BuildGame(engine::Scene& scene, engine::MemoryKeyValueStore& store,
                                   const engine::PlatformServices* base = nullptr) {
  engine::Random::Global().Seed(7);
  engine::PlatformServices services = base != nullptr ? *base : engine::PlatformServices{};
  services.keyValueStore = &store;
  Common::GameScene::Options options;
  options.promoFillingTime = kLoadingSeconds;
  options.resourceLayouts = &testsupport::ShippedContent().layouts;
  return Common::GameScene::Build(scene, testsupport::ShippedContent().assets,
                                  testsupport::ShippedContent().island, services, options);
}

std::string SaveText(bool builtUp) {
  return builtUp ? testsupport::ShippedSaveText(1, true)
                 : std::string(testsupport::kPastTutorialSave);
}

void Report(benchmark::State& state, double milliseconds, size_t allocations,
            const LevelStarts& starts, int measured) {
  state.counters["start_ms"] = milliseconds;
  state.counters["start_allocs"] = static_cast<double>(allocations);
  if (starts.count != 1 || starts.frame != measured) {
    state.SkipWithError("the level did not start once, in the measured frame");
  }
}

// A headless game on the save text, stepped `frames` frames.
struct HeadlessGame {
  HeadlessGame(const std::string& save, int frames) {
    store.Set(Common::PlayerStorage::kDefaultSaveKey, save);
    scene.Service<engine::ParticleWorld>().SetSimulated(false);  // as the headless runner does
    BuildGame(scene, store);
    Common::GameManager::LevelStartAction.Subscribe<&LevelStarts::Started>(&starts);
    for (; frame < frames && starts.count == 0; ++frame) {
      scene.Step(kFrame);
    }
  }
  ~HeadlessGame() {
    Common::GameManager::LevelStartAction.Unsubscribe<&LevelStarts::Started>(&starts);
  }
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  engine::MemoryKeyValueStore store;
  int frame = 0;
  LevelStarts starts{0, -1, &frame};
  engine::Scene scene;  // after what its components point at, so it goes first
};

void HeadlessLevelStart(benchmark::State& state, bool builtUp) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  const std::string save = SaveText(builtUp);
  // The game is the same every time: the frame is found once.
  const int measured = HeadlessGame(save, kMostFrames).starts.frame;
  double milliseconds = 0;
  size_t allocations = 0;
  LevelStarts starts;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = std::make_unique<HeadlessGame>(save, measured);
    state.ResumeTiming();
    const testsupport::AllocationScope scope;
    const auto begin = std::chrono::steady_clock::now();
    game->scene.Step(kFrame);
    const auto end = std::chrono::steady_clock::now();
    allocations = scope.Count();
    state.PauseTiming();
    milliseconds = std::chrono::duration<double, std::milli>(end - begin).count();
    starts = game->starts;
    game.reset();
    state.ResumeTiming();
  }
  engine::Log::SetSink(nullptr);
  Report(state, milliseconds, allocations, starts, measured);
}

size_t CountAllocations() {
  return testsupport::AllocationCount();
}

void ClientLevelStart(benchmark::State& state, bool builtUp) {
  std::string reason;
  if (VirtualDisplay::Shared(reason) == nullptr) {
    state.SkipWithError(("no virtual display, skipped: " + reason).c_str());
    return;
  }
  const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                     ("hexhold-level-start-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
    if (level != engine::LogLevel::Info) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
  });
  const std::string save = SaveText(builtUp);
  int steps = 0;
  LevelStarts starts;
  ClientApp::FrameRecord record;
  record.allocationCounter = &CountAllocations;
  for (auto _ : state) {
    engine::MemoryKeyValueStore store;
    store.Set(Common::PlayerStorage::kDefaultSaveKey, save);
    steps = 0;
    starts = LevelStarts{0, -1, &steps};
    record = ClientApp::FrameRecord{};
    record.allocationCounter = &CountAllocations;
    Common::GameManager::LevelStartAction.Subscribe<&LevelStarts::Started>(&starts);
    RunOptions options;
    options.dataDir = data.string();
    options.noAnalytics = true;
    options.width = 1280;
    options.height = 720;
    options.frames = static_cast<int>(kLoadingSeconds / kFrame) + 30;
    ClientApp client(options);
    client.Record(&record);
    client.WatchSteps([&steps](engine::Scene&, float) { ++steps; });
    const std::optional<int> status =
        client.Run([&](engine::Scene& scene, const engine::PlatformServices& platform) {
          BuildGame(scene, store, &platform);
        });
    Common::GameManager::LevelStartAction.Unsubscribe<&LevelStarts::Started>(&starts);
    if (!status || *status != 0) {
      state.SkipWithError("the client did not run");
      break;
    }
  }
  engine::Log::SetSink({});
  std::filesystem::remove_all(data);
  // The record starts at the end of the third frame (frames counted from 1, as the steps are):
  // each entry holds the time from the frame before's start to its own, and its own
  // allocations, so frame n's time is entry n - 2 and its allocations entry n - 3.
  const int times = starts.frame - 2;
  const int counts = starts.frame - 3;
  if (counts < 0 || static_cast<size_t>(times) >= record.milliseconds.size() ||
      static_cast<size_t>(counts) >= record.allocations.size()) {
    state.SkipWithError("the level started in a frame the record does not hold");
    return;
  }
  Report(state, record.milliseconds[static_cast<size_t>(times)],
         record.allocations[static_cast<size_t>(counts)], starts, starts.frame);
  // What a frame of the game costs on this machine, to hold the start against: the median of
  // the frames after it.
  std::vector<double> after(record.milliseconds.begin() + times + 1, record.milliseconds.end());
  if (!after.empty()) {
    std::nth_element(after.begin(), after.begin() + static_cast<ptrdiff_t>(after.size() / 2),
                     after.end());
    state.counters["play_ms"] = after[after.size() / 2];
  }
  state.SetLabel(record.renderer);
}

void BM_HeadlessLevelStart(benchmark::State& state) {
  HeadlessLevelStart(state, false);
}
void BM_HeadlessLevelStartBuiltUp(benchmark::State& state) {
  HeadlessLevelStart(state, true);
}
void BM_ClientLevelStart(benchmark::State& state) {
  ClientLevelStart(state, false);
}
void BM_ClientLevelStartBuiltUp(benchmark::State& state) {
  ClientLevelStart(state, true);
}

BENCHMARK(BM_HeadlessLevelStart)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessLevelStartBuiltUp)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientLevelStart)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientLevelStartBuiltUp)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Renders frames on a virtual display with Mesa's software renderer and reports the median and
// the 95th percentile of the frame times with the OpenGL renderer, and the CPU time of drawing the
// UI (the game's HUD and panels). Game frames only: the games are built with no loading screen
// and the first second (pools and caches fill) is left out. The cases:
//   - the shipped island as a new save past the tutorial stands, at 1280x720 (and its scene at
//     half the window's resolution);
//   - the built-up island: every tile open, every building at its highest level, an invasion
//     kept at 100 enemies (the castle holds) with every gun shelling them, at 1280x720 and
//     1920x1080;
//   - the built-up island again with the sun's shadow map in place of blob shadows;
//   - the client's test island with its HUD.
// For the figure on two cores: `LP_NUM_THREADS=2 taskset -c 0,1 RenderBench`. Without Xvfb it
// says so and skips.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/client/ClientApp.h"
#include "engine/core/Log.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/world/WorldController.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BuiltUpIsland.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/client/DemoScene.h"
#include "tests/support/client/VirtualDisplay.h"

namespace {

constexpr int kMeasuredFrames = 300;
constexpr size_t kWarmFrames = 60;  // pools and caches fill during the first second
constexpr size_t kInvaders = 100;

// Keeps the invasion at its count of enemies: one that dies is replaced at once.
class EnemyTopUp : public engine::Component {
 public:
  Environment::WorldController* world = nullptr;
  size_t count = 0;
  size_t* mostAlive = nullptr;  // the most enemies alive in any frame so far

 protected:
  void Update() override {
    TopUp();
    if (world != nullptr && mostAlive != nullptr) {
      *mostAlive = std::max(*mostAlive, world->EnemyCount());
    }
  }

 private:
  void TopUp() {
    // Once the invasion has begun, each try adds one; before it, none does.
    for (size_t tries = 0; world != nullptr && world->EnemyCount() < count && tries < count;
         ++tries) {
      const size_t before = world->EnemyCount();
      world->AddEnemy();
      if (world->EnemyCount() == before) {
        break;
      }
    }
  }
};

enum class Island { Fresh, BuiltUp, Test };

// The shipped content tuned for the built-up case: an invasion from the first frame that does
// not end and spawns nothing by itself, a castle that holds, a point and a pooled enemy for
// every invader. Put back as it was when it goes.
class InvasionTuning {
 public:
  InvasionTuning()
      : game_(testsupport::ShippedContent().assets.game),
        castle_(testsupport::ShippedContent().assets.invasion.castle),
        pool_(testsupport::ShippedContent().assets.invasion.enemyPool) {
    testsupport::HoldEndlessInvasion(testsupport::ShippedContent().assets,
                                     static_cast<int>(kInvaders), 4.0f,
                                     static_cast<int>(kInvaders) + 24);
  }
  ~InvasionTuning() {
    Common::GameAssets& assets = testsupport::ShippedContent().assets;
    assets.game = game_;
    assets.invasion.castle = castle_;
    assets.invasion.enemyPool = pool_;
  }
  InvasionTuning(const InvasionTuning&) = delete;
  InvasionTuning& operator=(const InvasionTuning&) = delete;

 private:
  Common::GameStorage game_;
  decltype(Common::GameAssets::invasion.castle) castle_;
  int pool_;
};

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

// How the client is set to draw: the scene's share of the window's resolution, and the sun's
// shadow map in place of blob shadows.
struct Look {
  float sceneScale = 1;
  bool shadowMap = false;
};

// With RENDER_BENCH_SHOTS naming a folder, each case writes its last frame there as a PNG (to
// look at what was measured, and to compare the look before and after a change).
std::string ShotPath(Island island, const Look& look, int width, int height) {
  const char* folder = std::getenv("RENDER_BENCH_SHOTS");
  if (folder == nullptr || *folder == 0) {
    return {};
  }
  static const char* const kSlugs[] = {"game-island", "built-up", "test-island"};
  const std::string name = std::string(kSlugs[static_cast<int>(island)]) +
                           (look.shadowMap ? "-shadow-map" : "") +
                           (look.sceneScale != 1 ? "-scaled-scene" : "") + "-" +
                           std::to_string(width) + "x" + std::to_string(height) + ".png";
  return (std::filesystem::path(folder) / name).string();
}

void RenderFrames(benchmark::State& state, Island island, int width, int height, Look look = {}) {
  const float sceneScale = look.sceneScale;
  std::string reason;
  if (VirtualDisplay::Shared(reason) == nullptr) {
    state.SkipWithError(("no virtual display, skipped: " + reason).c_str());
    return;
  }
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("hexhold-render-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  if (std::FILE* settings = std::fopen((data / "client-settings.json").c_str(), "w")) {
    std::fprintf(settings, "{\"sceneScale\": %.2f, \"shadows\": %s}\n",
                 static_cast<double>(sceneScale), look.shadowMap ? "true" : "false");
    std::fclose(settings);
  }
  engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
    if (level != engine::LogLevel::Info) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
  });
  std::unique_ptr<InvasionTuning> tuning;
  engine::MemoryKeyValueStore store;
  if (island == Island::BuiltUp) {
    store.Set(Common::PlayerStorage::kDefaultSaveKey, testsupport::ShippedSaveText(40, true));
    tuning = std::make_unique<InvasionTuning>();
  } else {
    store.Set(Common::PlayerStorage::kDefaultSaveKey, testsupport::kPastTutorialSave);
  }
  size_t mostAlive = 0;
  const ClientApp::Setup setup = [&](engine::Scene& scene, const engine::PlatformServices& client) {
    if (island == Island::Test) {
      DemoScene::Build(scene);
      return;
    }
    // The world goes with the scene when the client closes: what the counters need of it is
    // taken while it runs.
    auto& topUp = scene.CreateObject("Enemy top-up").AddComponent<EnemyTopUp>();
    topUp.world = testsupport::BuildShippedGame(scene, store, &client).world;
    topUp.count = island == Island::BuiltUp ? kInvaders : 0;
    topUp.mostAlive = &mostAlive;
  };
  ClientApp::FrameRecord record;
  record.allocationCounter = &CountAllocations;
  for (auto _ : state) {
    RunOptions options;
    options.dataDir = data.string();
    options.noAnalytics = true;
    options.width = width;
    options.height = height;
    options.frames = kMeasuredFrames + static_cast<int>(kWarmFrames) + 2;  // two: warm-up
    options.screenshot = ShotPath(island, look, width, height);
    ClientApp client(options);
    client.Record(&record);
    const std::optional<int> status = client.Run(setup);
    if (!status || *status != 0) {
      state.SkipWithError("the client did not run");
      break;
    }
  }
  tuning.reset();
  // The slowest of the first second's recorded frames (the two before them are not recorded),
  // and the most any of them allocated: what starting the level still costs after those.
  const size_t early = std::min(kWarmFrames, record.milliseconds.size());
  const std::vector<double> firstTimes(record.milliseconds.begin(),
                                       record.milliseconds.begin() + static_cast<ptrdiff_t>(early));
  std::vector<double> firstAllocations;
  for (size_t i = 0; i < std::min(kWarmFrames, record.allocations.size()); ++i) {
    firstAllocations.push_back(static_cast<double>(record.allocations[i]));
  }
  state.counters["start_ms"] = Percentile(firstTimes, 1.0);
  state.counters["start_allocs"] = Percentile(firstAllocations, 1.0);
  // The first second fills pools and caches: only the frames after it count.
  const auto late = [](const std::vector<double>& all) {
    return all.size() > kWarmFrames
               ? std::vector<double>(all.begin() + static_cast<ptrdiff_t>(kWarmFrames), all.end())
               : all;
  };
  record.milliseconds = late(record.milliseconds);
  record.uiMilliseconds = late(record.uiMilliseconds);
  state.counters["enemies"] = static_cast<double>(mostAlive);
  state.counters["scene_draws"] = record.sceneDraws;
  state.counters["ui_draws"] = record.uiDraws;
  state.counters["instances"] = static_cast<double>(record.instances);
  if (island == Island::BuiltUp && mostAlive < kInvaders) {
    state.SkipWithError("fewer enemies alive than the case claims");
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
  static const char* const kNames[] = {"game island", "built-up island, 100 enemies",
                                       "test island with HUD"};
  std::printf(
      "%s: %zu frames at %dx%d (scene at %.0f%%, %s), median %.2f ms, 95th percentile %.2f ms (UI "
      "drawing: median %.3f ms, 95th percentile %.3f ms of CPU), on %s\n",
      kNames[static_cast<int>(island)], record.milliseconds.size(), width, height,
      static_cast<double>(sceneScale) * 100, look.shadowMap ? "shadow map" : "blob shadows", median,
      p95, uiMedian, uiP95, record.renderer.c_str());
}

void BM_RenderGameIsland(benchmark::State& state) {
  RenderFrames(state, Island::Fresh, 1280, 720);
}
void BM_RenderTestIslandWithHud(benchmark::State& state) {
  RenderFrames(state, Island::Test, 1280, 720);
}
// The game's island with the scene at half the window's resolution (the client setting
// sceneScale), the UI at full.
void BM_RenderGameIslandHalfScene(benchmark::State& state) {
  RenderFrames(state, Island::Fresh, 1280, 720, {.sceneScale = 0.5f});
}
void BM_RenderBuiltUpInvasion(benchmark::State& state) {
  RenderFrames(state, Island::BuiltUp, static_cast<int>(state.range(0)),
               static_cast<int>(state.range(1)));
}
// The same with the sun's shadow map (the client setting "shadows") in place of blob shadows.
void BM_RenderBuiltUpInvasionShadowMap(benchmark::State& state) {
  RenderFrames(state, Island::BuiltUp, static_cast<int>(state.range(0)),
               static_cast<int>(state.range(1)), {.shadowMap = true});
}

BENCHMARK(BM_RenderGameIsland)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderTestIslandWithHud)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderGameIslandHalfScene)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBuiltUpInvasion)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderBuiltUpInvasionShadowMap)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

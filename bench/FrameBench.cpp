// One whole game frame, every system, headless, as `hexhold --headless` steps it: the shipped
// island past its tutorial, one whole day played first to warm it the way a real run is, then
// every frame of the next whole day (its period and its invasion) measured. The cases:
//   - day 5 from a fresh save past the tutorial, nothing steered;
//   - day 40 with every tile open and every building at its highest level (the castle's hit
//     points raised so that it holds through the day: nothing steers its defence);
//   - the same with the castle's attack points raised to 64 (many more enemies alive);
//   - the built-up island on days 2, 5, 10, 20 and 40: how the frame grows with the day (day 1
//     has no day before it to warm on).
// Each case checks what it claims: an invasion ran, enemies were alive, the castle did not fall
// (a fall starts a new game, which would measure something else).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/scene/Scene.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/session/GameScene.h"
#include "game/session/GameSession.h"
#include "game/world/WorldController.h"
#include "tests/support/BuiltUpIsland.h"
#include "tests/support/ShippedContent.h"

namespace {

using testsupport::ShippedContent;

constexpr float kFrame = 1.0f / 60;

int DayFrames() {
  const Common::GameBaseParameters& p = ShippedContent().assets.game.GameBaseParameters();
  return static_cast<int>((p.PeriodDuration + p.InvasionDuration) / kFrame);
}

// A game on the shipped content from the save text in `store`.
struct Game {
  explicit Game(engine::MemoryKeyValueStore& store) : parts(Build(scene, store)) {}
  // As the headless runner does: nothing draws, so no particle bursts are made.
  static Common::GameScene::Parts Build(engine::Scene& scene, engine::MemoryKeyValueStore& store) {
    scene.Service<engine::ParticleWorld>().SetSimulated(false);
    return testsupport::BuildShippedGame(scene, store);
  }
  Common::Player& Player() { return parts.session->Players().ConcretePlayer(); }

  engine::Scene scene;
  Common::GameScene::Parts parts;
};

struct DayFigures {
  int invasionFrames = 0;
  size_t mostAlive = 0;
  int falls = 0;
  void Fall() { ++falls; }
};

// Plays one day from the save text and then measures every frame of the next.
void WholeDay(benchmark::State& state, int days, bool builtUp, int attackPoints) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  Common::GameAssets& assets = ShippedContent().assets;
  const int shippedPoints = assets.invasion.castle.attackPointCount;
  const auto shippedHitPoints = assets.invasion.castle.baseHP;
  if (attackPoints > 0) {
    assets.invasion.castle.attackPointCount = attackPoints;
  }
  if (builtUp) {
    // Late enemies outgrow any fixed defence (nothing is steered here): the castle holds, so
    // the day is played to its end as a player who keeps it standing would.
    assets.invasion.castle.baseHP = 1000000000;
  }
  engine::MemoryKeyValueStore store;
  // One day is played to warm the game, from a save of the day before the one measured.
  store.Set(Common::PlayerStorage::kDefaultSaveKey,
            testsupport::ShippedSaveText(days - 1, builtUp));
  DayFigures figures;
  {
    Game game(store);
    const int dayFrames = DayFrames();
    Common::GameManager::GameFallAction.Subscribe<&DayFigures::Fall>(&figures);
    for (int i = 0; i < dayFrames; ++i) {
      game.scene.Step(kFrame);
    }
    const int startDay = game.Player().SurvivalDays();
    for (auto _ : state) {
      for (int i = 0; i < dayFrames; ++i) {
        game.scene.Step(kFrame);
        if (game.parts.world->InvasionRunning()) {
          ++figures.invasionFrames;
        }
        figures.mostAlive = std::max(figures.mostAlive, game.parts.world->EnemyCount());
      }
    }
    Common::GameManager::GameFallAction.Unsubscribe<&DayFigures::Fall>(&figures);
    state.SetItemsProcessed(state.iterations() * dayFrames);
    state.counters["frame_us"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * dayFrames,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    state.counters["day"] = static_cast<double>(startDay + 1);  // as the HUD shows it
    state.counters["falls"] = static_cast<double>(figures.falls);
    // The components the frame walks for Update, and those it calls (started, active, enabled).
    state.counters["update_list"] =
        static_cast<double>(game.scene.ListedFor(engine::ComponentList::kUpdate));
    state.counters["most_alive"] = static_cast<double>(figures.mostAlive);
    state.counters["invasion_share"] = static_cast<double>(figures.invasionFrames) /
                                       static_cast<double>(state.iterations() * dayFrames);
  }
  assets.invasion.castle.attackPointCount = shippedPoints;
  assets.invasion.castle.baseHP = shippedHitPoints;
  engine::Log::SetSink(nullptr);
  if (figures.falls != 0) {
    state.SkipWithError("the castle fell: a new game was played");
  } else if (figures.invasionFrames == 0) {
    state.SkipWithError("no invasion ran in the measured day");
  } else if (figures.mostAlive == 0) {
    state.SkipWithError("no enemy was alive in the measured day");
  }
}

void BM_Day5(benchmark::State& state) {
  WholeDay(state, 5, false, 0);
}
BENCHMARK(BM_Day5)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BuiltUpDay(benchmark::State& state) {
  WholeDay(state, static_cast<int>(state.range(0)), true, 0);
}
BENCHMARK(BM_BuiltUpDay)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_BuiltUpDay40With64AttackPoints(benchmark::State& state) {
  WholeDay(state, 40, true, 64);
}
BENCHMARK(BM_BuiltUpDay40With64AttackPoints)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

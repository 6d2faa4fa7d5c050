// The world's per-frame costs on the shipped island: a frame of the peaceful period, a frame of
// an invasion with many enemies registered, and the nearest-enemy search the guns run each frame.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/scene/Scene.h"
#include "game/session/GameContent.h"
#include "game/session/GameScene.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEnemy.h"
#include "tests/support/ShippedContent.h"

namespace {

using testsupport::ShippedContent;

// An enemy that only stands there, so the frame measures the world, not enemy behaviour.
class StandingEnemy : public Environment::WorldEnemy {
 public:
  // Until this has run the enemy refuses to be a target, so a search cannot return it.
  void Init(float, DeathAction) override { inited_ = true; }
  // Damage is ignored, so the number of enemies stays the same for the whole run.
  void TakeDamage(int) override {}
  bool CouldBeTheTarget() const override { return inited_; }

 private:
  bool inited_ = false;
};

struct Game {
  explicit Game(float period) {
    // Swallows log output while the benchmark runs, so writing messages does not count as frame
    // time.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    Common::GameBaseParameters parameters = ShippedContent().assets.game.GameBaseParameters();
    parameters.PeriodDuration = period;
    // Both durations are overwritten for each Game because the content is shared by the benchmarks
    // of this program. At 1e9 seconds the invasion does not run out while frames are being
    // measured.
    parameters.InvasionDuration = 1e9f;
    ShippedContent().assets.game =
        Common::GameStorage(parameters, ShippedContent().assets.game.BuildingSettingsList());
    // A finished tutorial, so the day cycle runs.
    store.Set("_playerSave",
              R"({"<TutorialStep>k__BackingField":99,"<IsTutorialComplite>k__BackingField":true})");
    engine::PlatformServices services;
    services.keyValueStore = &store;
    Common::GameScene::Options options;
    options.promoFillingTime = 0;
    parts = Common::GameScene::Build(scene, ShippedContent().assets, ShippedContent().island,
                                     services, options);
    scene.Step(1.0f / 60);
  }
  ~Game() { engine::Log::SetSink(nullptr); }

  void AddEnemies(int count) {
    for (int i = 0; i < count; ++i) {
      engine::SceneObject& object =
          scene.CreateObject("enemy", parts.world->enemiesContainer.Get());
      // Rows of 20, one unit apart: enemy 45 gets x = 5 - 10 = -5 and z = 2 - 8 = -6.
      object.SetPosition(
          {static_cast<float>(i % 20) - 10.0f, 0, static_cast<float>(i / 20) - 8.0f});
      parts.world->AddEnemy(object.AddComponent<StandingEnemy>());
    }
  }

  // Declared before the scene, so it is destroyed after it: the services given to the scene hold a
  // plain pointer to this store.
  engine::MemoryKeyValueStore store;
  engine::Scene scene;
  Common::GameScene::Parts parts;
};

void BM_PeriodFrame(benchmark::State& state) {
  Game game(1e9f);
  for (auto _ : state) {
    game.scene.Step(1.0f / 60);
  }
  // Checked after the loop: had the period ended meanwhile, the timings would describe another
  // kind of frame.
  const bool inPeriod = game.parts.world->PeriodRunning();
  state.counters["in_period"] = inPeriod ? 1 : 0;
  if (!inPeriod) {
    state.SkipWithError("the period did not run");
  }
}
BENCHMARK(BM_PeriodFrame);

void BM_InvasionFrameWithEnemies(benchmark::State& state) {
  // A period of zero length, so the invasion is due at once instead of after a long wait.
  Game game(0);
  game.scene.Step(1.0f / 60);  // the invasion begins
  game.AddEnemies(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    game.scene.Step(1.0f / 60);
  }
  const bool invading = game.parts.world->InvasionRunning();
  state.counters["invading"] = invading ? 1 : 0;
  if (!invading) {
    state.SkipWithError("no invasion ran");
  }
}
BENCHMARK(BM_InvasionFrameWithEnemies)->Arg(0)->Arg(300);

void BM_NearestEnemy(benchmark::State& state) {
  Game game(1e9f);
  game.AddEnemies(static_cast<int>(state.range(0)));
  game.scene.Step(1.0f / 60);
  for (auto _ : state) {
    // With 30 enemies only the rows z = -8 and z = -7 exist, so the closest one is placed 9 units
    // from this point. With 300, enemy 213 is placed exactly on it (x = 13 - 10, z = 10 - 8).
    benchmark::DoNotOptimize(game.parts.world->GetNearestEnemy({3, 0, 2}, 12.0f));
  }
}
BENCHMARK(BM_NearestEnemy)->Arg(30)->Arg(300);

void BM_NearestAvailableHex(benchmark::State& state) {
  Game game(1e9f);
  for (auto _ : state) {
    benchmark::DoNotOptimize(game.parts.world->GetNearestAvailableHex({3, 0, 2}));
  }
}
BENCHMARK(BM_NearestAvailableHex);

}  // namespace

BENCHMARK_MAIN();

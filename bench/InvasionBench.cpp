// One frame of an invasion on the shipped island, the whole scene step: enemies walking to the
// castle on the crowd, striking it, dying under the hero's and the bench's blows, dropping
// coins that chase the hero, and respawning from the pool, so that as many stay alive as the
// castle has attack points: the shipped 10, or 64 (an enemy with no free point leaves, so the
// points bound how many can be alive).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/scene/Scene.h"
#include "game/core/Hex.h"
#include "game/defence/CastleController.h"
#include "game/defence/TurretGun.h"
#include "game/effects/ParticleController.h"
#include "game/effects/ParticleType.h"
#include "game/lifecycle/GameManager.h"
#include "game/session/GameContent.h"
#include "game/session/GameScene.h"
#include "game/ui/InfoSplashController.h"
#include "game/world/HexController.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEnemy.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/BuiltUpIsland.h"
#include "tests/support/ShippedContent.h"

namespace {

using testsupport::ShippedContent;

constexpr float kFrame = 1.0f / 60;
constexpr int kKillEvery = 6;  // frames between two killing blows
// 65 s: every pool at its size, and the first minute's autosave, which sizes the save buffers.
constexpr int kWarmFrames = 3900;
constexpr int kEffectSurge = 20;  // effects of each kind played at once while warming
constexpr int kSplashSurge = 40;  // floating labels shown at once while warming

// The shipped game past its tutorial, in an invasion that does not end and spawns nothing on
// its own; the castle cannot fall and has a point for every enemy.
class Invasion {
 public:
  explicit Invasion(int enemies) : enemies_(enemies) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    Common::GameAssets& assets = ShippedContent().assets;
    static const int shippedPoints = assets.invasion.castle.attackPointCount;
    // Each kind may be drawn for every spawn: enough of each for all the living and the dying.
    testsupport::HoldEndlessInvasion(assets, std::max(shippedPoints, enemies),
                                     2.0f + static_cast<float>(enemies) * 0.02f, enemies + 24);
    store_.Set(
        "_playerSave",
        R"({"<TutorialStep>k__BackingField":99,"<IsTutorialComplite>k__BackingField":true})");
    engine::PlatformServices services;
    services.keyValueStore = &store_;
    Common::GameScene::Options options;
    options.promoFillingTime = 0;
    options.resourceLayouts = &ShippedContent().layouts;
    parts_ = Common::GameScene::Build(scene_, assets, ShippedContent().island, services, options);
    scene_.Step(kFrame);
    scene_.Step(kFrame);  // the invasion begins
  }
  ~Invasion() { engine::Log::SetSink(nullptr); }

  void Frame() {
    Environment::WorldController& world = *parts_.world;
    if (++frame_ % kKillEvery == 0) {
      if (Environment::WorldEnemy* enemy = world.GetNearestEnemy({0, 0, 0}, 1e9f)) {
        world.DamageEnemy(enemy->Owner(), 1000000);
        ++kills_;
      }
    }
    while (static_cast<int>(world.EnemyCount()) < enemies_) {
      world.AddEnemy();
    }
    scene_.Step(kFrame);
  }
  // Every tower tile open and the castle at level 6: five towers and six cannons.
  void ArmEveryGun() {
    for (Environment::HexController* hex : parts_.hexes) {
      if (hex->ConcreteHex()->GetHexType() == Environment::HexType::Tower &&
          hex->ConcreteHex()->GetHexState() != Environment::HexState::Open) {
        hex->OpenHex();
      }
      if (hex->ConcreteHex()->GetHexType() == Environment::HexType::Castle) {
        hex->ConcreteHex()->SetHexLevel(6);
        hex->castleController->ConfigureCastle();
      }
    }
    Common::GameManager::StartInvasionAction.Raise();  // the guns begin to search
  }
  int Volleys() const {
    int volleys = 0;
    std::vector<Tower::TurretGun*> guns;
    for (size_t i = 0; i < scene_.RootCount(); ++i) {
      scene_.Root(i).GetComponentsInChildren(guns);
    }
    for (const Tower::TurretGun* gun : guns) {
      volleys += gun->Volleys();
    }
    return volleys;
  }
  // Every pool at its size and the first autosave made, then headroom for the effect and
  // floating-label pools, which grow at a new peak of busy ones: a surge beyond the steady state,
  // played out before the frames are measured.
  void Warm() {
    for (int i = 0; i < kWarmFrames; ++i) {
      Frame();
    }
    for (int i = 0; i < kSplashSurge; ++i) {
      UserInterface::InfoSplashController::ShowInfoSplashAction.Raise(glm::vec3(0), 1,
                                                                      engine::Color{}, "");
    }
    for (int kind = static_cast<int>(Effects::ParticleType::HitWood);
         kind <= static_cast<int>(Effects::ParticleType::PickUpCoin); ++kind) {
      for (int i = 0; i < kEffectSurge; ++i) {
        Effects::ParticleController::PlayParticleAction.Raise(
            glm::vec3(0), static_cast<Effects::ParticleType>(kind));
      }
    }
    for (int i = 0; i < 600; ++i) {
      Frame();
    }
  }
  int64_t Kills() const { return kills_; }
  size_t Alive() const { return parts_.world->EnemyCount(); }

 private:
  int enemies_;
  int64_t frame_ = 0;
  int64_t kills_ = 0;
  engine::MemoryKeyValueStore store_;
  engine::Scene scene_;
  Common::GameScene::Parts parts_;
};

// Steps the warmed game once per iteration; the frames stepped. Reports the frames'
// allocations and stops on any.
int64_t MeasureFrames(benchmark::State& state, Invasion& invasion) {
  const size_t before = testsupport::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    invasion.Frame();
    ++frames;
  }
  const size_t allocations = testsupport::AllocationCount() - before;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["alive"] = static_cast<double>(invasion.Alive());
  if (allocations != 0) {
    state.SkipWithError("a warm frame allocated");
  } else if (invasion.Alive() < static_cast<size_t>(state.range(0))) {
    state.SkipWithError("fewer enemies alive than the case claims");
  }
  return frames;
}

void BM_InvasionFrame(benchmark::State& state) {
  Invasion invasion(static_cast<int>(state.range(0)));
  invasion.Warm();
  MeasureFrames(state, invasion);
  state.counters["kills"] = static_cast<double>(invasion.Kills());
}
BENCHMARK(BM_InvasionFrame)->Arg(10)->Arg(64)->Unit(benchmark::kMicrosecond);

// The same frame with five towers and six castle cannons shelling the enemies.
void BM_DefenceFrame(benchmark::State& state) {
  Invasion invasion(static_cast<int>(state.range(0)));
  invasion.ArmEveryGun();
  invasion.Warm();
  const int volleysBefore = invasion.Volleys();
  const int64_t frames = MeasureFrames(state, invasion);
  state.counters["volleys/s"] =
      static_cast<double>(invasion.Volleys() - volleysBefore) * 60.0 / static_cast<double>(frames);
}
BENCHMARK(BM_DefenceFrame)->Arg(10)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

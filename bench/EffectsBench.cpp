// The feedback services' per-frame work: the sound manager with 32 sources busy (16 looping
// sounds following moving objects, 16 long one-shot sounds at places, their checks every 250 ms)
// and 2,000 live particles in 40 bursts (moved, shaded and freed by real time), in one scene
// stepped at 60 frames a second. Each iteration is one frame; warm frames must allocate nothing
// ("allocs/frame"; the run fails otherwise). The target is under 100 us a frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/NullAudioOutput.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/scene/Scene.h"
#include "game/effects/ParticleController.h"
#include "game/effects/SoundManager.h"
#include "game/effects/SoundsStorage.h"
#include "tests/support/AllocationCounter.h"

namespace {

using Effects::ParticleController;
using Effects::ParticleType;
using SoundManagerCode::SoundManager;
using SoundManagerCode::SoundType;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLoops = 16;
constexpr int kOneShots = 16;
constexpr int kBursts = 40;
constexpr int kPerBurst = 50;

class EffectsScene {
 public:
  EffectsScene() {
    engine::Random::Global().Seed(9);
    audio_.AddClip("hum", 1.0f);
    audio_.AddClip("long", 1e7f);
    sounds_ = SoundsStorage({{SoundType::Axe, 0.5f, {"hum"}}, {SoundType::Coin, 0.6f, {"long"}}});
    scene_.Templates().Add("Source", [](engine::SceneObject& root) {
      root.AddComponent<SoundManagerCode::AudioSourceObject>();
    });
    engine::ParticleEmitter emitter;
    emitter.count = kPerBurst;
    emitter.lifetime = {1e7f, 1e7f};  // longer than any run
    emitter.duration = 1e7f;
    emitter.gravity = -0.01f;
    scene_.Templates().Add("Burst", [emitter](engine::SceneObject& root) {
      auto& effect = root.AddComponent<Effects::ParticleObject>();
      effect.particleType = ParticleType::ProjectileHit;
      effect.particleEffect = root.GetScene()
                                  .CreateObject("Effect", &root)
                                  .AddComponent<engine::ParticleSystem>(emitter);
    });
    scene_.Build("Effects", [&](engine::SceneObject& root) {
      auto& manager = root.AddComponent<SoundManager>();
      manager.soundStorageSO = &sounds_;
      manager.audioSourceTemplate = "Source";
      manager.audioOutput = &audio_;
      root.AddComponent<ParticleController>().particles = {{ParticleType::ProjectileHit, "Burst"}};
    });
    keep_ = [] { return true; };
    for (int i = 0; i < kLoops; ++i) {
      movers_.push_back(&scene_.CreateObject("Cart " + std::to_string(i)));
      SoundManager::PlaySomeSoundContinuousAtTransform.Raise(SoundType::Axe, keep_, *movers_[i]);
    }
    for (int i = 0; i < kOneShots; ++i) {
      SoundManager::PlaySomeSoundOnceAtPosition.Raise(SoundType::Coin,
                                                      {static_cast<float>(i), 0, 0});
    }
    for (int i = 0; i < kBursts; ++i) {
      ParticleController::PlayParticleAction.Raise({static_cast<float>(i % 8), 0, i / 8.0f},
                                                   ParticleType::ProjectileHit);
    }
  }

  void Frame() {
    const auto t = static_cast<float>(scene_.GetTime().RealTime());
    for (size_t i = 0; i < movers_.size(); ++i) {
      movers_[i]->SetPosition({4 * std::cos(t + static_cast<float>(i)), 0, 4 * std::sin(t)});
    }
    audio_.Advance(kFrame);
    scene_.Step(kFrame);
  }

  size_t BusySources() const { return scene_.FindComponent<SoundManager>()->BusyCount(); }
  size_t LiveParticles() { return scene_.Service<engine::ParticleWorld>().LiveParticles(); }

 private:
  engine::NullAudioOutput audio_;
  SoundsStorage sounds_;
  SoundManager::KeepPlaying keep_;
  engine::Scene scene_;
  std::vector<engine::SceneObject*> movers_;
};

void BM_EffectsFrame(benchmark::State& state) {
  EffectsScene effects;
  for (int i = 0; i < 120; ++i) {  // two seconds: every check has come round
    effects.Frame();
  }
  const size_t before = testsupport::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    effects.Frame();
    ++frames;
  }
  const size_t allocations = testsupport::AllocationCount() - before;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["busy sources"] = static_cast<double>(effects.BusySources());
  state.counters["live particles"] = static_cast<double>(effects.LiveParticles());
  if (effects.BusySources() != kLoops + kOneShots ||
      effects.LiveParticles() != kBursts * kPerBurst) {
    state.SkipWithError(
        ("the scene is not as busy as it should be: " + std::to_string(effects.BusySources()) +
         " sources, " + std::to_string(effects.LiveParticles()) + " particles")
            .c_str());
  }
  if (allocations != 0) {
    state.SkipWithError("a warm frame allocated");
  }
}
BENCHMARK(BM_EffectsFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();

// The feedback services' per-frame work: the sound manager with 32 sources busy (16 looping
// sounds following moving objects, 16 long one-shot sounds at places, their checks every 250 ms)
// and 2,000 live particles in 40 bursts (moved, shaded and freed by real time), in one scene
// stepped at 60 frames a second. Each iteration is one frame; warm frames must allocate nothing
// ("allocs/frame"; the run fails otherwise). The target is under 100 us a frame. The second case
// adds the moments of a busy invasion on top: a coin sounds every 0.2 s and a blow bursts every
// 0.5 s, each taking a free source or effect and starting its timed check.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "bench/BenchMinTime.h"
#include "engine/audio/AudioOutput.h"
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

// An output like a mixer's: a fixed set of voices, clips of known lengths, nothing kept about
// the past (the null output's journal would grow with every play).
class MixerLikeOutput : public engine::AudioOutput {
 public:
  static constexpr size_t kVoices = 64;

  SourceId Play(const engine::AudioPlay& play) override {
    for (size_t i = 0; i < kVoices; ++i) {
      if (voices_[i].left <= 0) {
        voices_[i] = {play.clip == "clink" ? 0.3f : 1e7f, play.loop, ++generation_};
        return static_cast<SourceId>(i + 1) | (generation_ << 8);
      }
    }
    return kNoSource;
  }
  void Stop(SourceId source) override {
    if (Voice* v = Find(source)) {
      v->left = 0;
    }
  }
  void StopAll() override { voices_ = {}; }
  bool IsPlaying(SourceId source) const override {
    return const_cast<MixerLikeOutput*>(this)->Find(source) != nullptr;
  }
  void SetVolume(SourceId, float) override {}
  void SetPosition(SourceId, const glm::vec3&) override {}
  void SetListener(const glm::vec3&, const glm::vec3&) override {}
  bool HasClip(std::string_view) const override { return true; }
  void SetPaused(bool) override {}
  void Advance(float seconds) {
    for (Voice& v : voices_) {
      v.left -= v.loop ? 0 : seconds;
    }
  }

 private:
  struct Voice {
    float left = 0;
    bool loop = false;
    uint32_t generation = 0;
  };
  Voice* Find(SourceId source) {
    const size_t i = (source & 0xFF) - 1;
    return source != kNoSource && i < kVoices && voices_[i].left > 0 &&
                   voices_[i].generation == source >> 8
               ? &voices_[i]
               : nullptr;
  }
  std::array<Voice, kVoices> voices_{};
  uint32_t generation_ = 0;
};

class EffectsScene {
 public:
  EffectsScene() {
    engine::Random::Global().Seed(9);
    sounds_ = SoundsStorage({{SoundType::Axe, 0.5f, {"hum"}},
                             {SoundType::Coin, 0.6f, {"long"}},
                             {SoundType::PlayerAttack, 0.7f, {"clink"}}});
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
    engine::ParticleEmitter blow;
    blow.count = 20;
    blow.lifetime = {0.2f, 0.4f};
    blow.duration = 0.4f;
    scene_.Templates().Add("Blow", [blow](engine::SceneObject& root) {
      auto& effect = root.AddComponent<Effects::ParticleObject>();
      effect.particleType = ParticleType::EnemyHit;
      effect.particleEffect =
          root.GetScene().CreateObject("Effect", &root).AddComponent<engine::ParticleSystem>(blow);
    });
    scene_.Build("Effects", [&](engine::SceneObject& root) {
      auto& manager = root.AddComponent<SoundManager>();
      manager.soundStorageSO = &sounds_;
      manager.audioSourceTemplate = "Source";
      manager.audioOutput = &audio_;
      root.AddComponent<ParticleController>().particles = {{ParticleType::ProjectileHit, "Burst"},
                                                           {ParticleType::EnemyHit, "Blow"}};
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

  // With `events`, a coin every 12 frames and a blow's burst every 30.
  void Frame(bool events = false) {
    if (events && frame_ % 12 == 0) {
      SoundManager::PlaySomeSoundOnceAtPosition.Raise(SoundType::PlayerAttack, {1, 0, 1});
    }
    if (events && frame_ % 30 == 0) {
      ParticleController::PlayParticleAction.Raise({2, 1, 2}, ParticleType::EnemyHit);
    }
    ++frame_;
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
  MixerLikeOutput audio_;
  SoundsStorage sounds_;
  SoundManager::KeepPlaying keep_;
  engine::Scene scene_;
  std::vector<engine::SceneObject*> movers_;
  int64_t frame_ = 0;
};

void BM_EffectsFrame(benchmark::State& state) {
  const bool events = state.range(0) != 0;
  EffectsScene effects;
  for (int i = 0; i < 120; ++i) {  // two seconds: every check has come round, the pools grown
    effects.Frame(events);
  }
  const size_t before = testsupport::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    effects.Frame(events);
    ++frames;
  }
  const size_t allocations = testsupport::AllocationCount() - before;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["busy sources"] = static_cast<double>(effects.BusySources());
  state.counters["live particles"] = static_cast<double>(effects.LiveParticles());
  if (effects.BusySources() < kLoops + kOneShots || effects.LiveParticles() < kBursts * kPerBurst) {
    state.SkipWithError(
        ("the scene is not as busy as it should be: " + std::to_string(effects.BusySources()) +
         " sources, " + std::to_string(effects.LiveParticles()) + " particles")
            .c_str());
  }
  if (allocations != 0) {
    state.SkipWithError("a warm frame allocated");
  }
}
BENCHMARK(BM_EffectsFrame)
    ->ArgName("events")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(benchsupport::MinTime(2.0));

}  // namespace

BENCHMARK_MAIN();

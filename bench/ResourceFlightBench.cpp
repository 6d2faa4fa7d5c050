// Resource and coin flights through the pool: every 2.5 s a burst of requests of every kind, all
// in one frame, toward a target that keeps moving; the pieces hop, home and shrink, and the frames
// in between step them. The pool is warmed by the first bursts (its growth to the burst's size
// happens then); every allocation of the measured frames is counted through a replaced operator
// new and a warm frame must allocate nothing ("allocs/frame" reports it and the run fails if it
// is not 0). Each iteration is one frame; "flights/burst" is the argument.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench/BenchMinTime.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "game/resources/FlyingPieceLayout.h"
#include "game/resources/ResourceNodeBuilder.h"
#include "game/resources/ResourcePoolController.h"
#include "game/resources/ResourcesStorage.h"
#include "tests/support/AllocationCounter.h"

namespace {

using Common::ResourceType;
using Pool = ResourcesCode::ResourcePoolController;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kBurstPeriod = 150;  // frames
constexpr ResourceType kKinds[] = {
    ResourceType::Coin,         ResourceType::Wood,        ResourceType::Stone,
    ResourceType::Caol,         ResourceType::Iron,        ResourceType::CrystalRed,
    ResourceType::CrystalGreen, ResourceType::CrystalBlue, ResourceType::CrystalViolet};

struct Counter {
  int arrived = 0;
  void Arrive() { ++arrived; }
};

class FlightScene {
 public:
  explicit FlightScene(int perBurst) : perBurst_(perBurst) {
    engine::Random::Global().Seed(5);
    std::vector<ResourcesCode::Resource> records;
    for (ResourceType kind : kKinds) {
      ResourcesCode::Resource record;
      record.ResourceType = kind;
      record.Icon = "icon";
      record.ResourceMover = "Piece " + std::to_string(static_cast<int>(kind));
      ResourcesCode::FlyingPieceLayout piece;
      piece.name = record.ResourceMover;
      const engine::AnimationCurve::Key keys[] = {{0, 0, 0, 0}, {0.5f, 0.35f, 0, 0}, {1, 0, 0, 0}};
      piece.curve.SetKeys(keys);
      ResourcesCode::ResourceNodeBuilder::AddPieceTemplate(scene_, piece);
      records.push_back(record);
    }
    catalogue_ = ResourcesCode::ResourcesStorage(std::move(records));
    scene_.Build("Pool", [&](engine::SceneObject& root) {
      root.AddComponent<Pool>().resourcesStorageSO = &catalogue_;
    });
    target_ = &scene_.CreateObject("Hero");
    done_ = [this] { counter_.Arrive(); };
  }

  void Frame() {
    const float t = 0.5f * static_cast<float>(scene_.GetTime().GameTime());
    target_->SetPosition({4 * std::cos(t), 0, 4 * std::sin(t)});  // rides at 2 units a second
    if (frame_++ % kBurstPeriod == 0) {
      Burst();
    }
    scene_.Step(kFrame);
  }

  void Burst() {
    next_ = 0;  // the same mix of kinds every burst
    for (int i = 0; i < perBurst_; ++i) {
      const ResourceType kind = kKinds[(next_++) % std::size(kKinds)];
      const glm::vec3 from{0.3f * static_cast<float>(i % 10), 0, 0.3f * static_cast<float>(i / 10)};
      switch (i % 3) {
        case 0:
          Pool::PlayResourceMoveWithJumpAction.Raise(from, *target_, kind, done_, false, 0);
          break;
        case 1:
          Pool::PlayResourceMoveDirectionAction.Raise(from, *target_, kind, done_, true);
          break;
        default:
          Pool::PlayResourceMoveWithJumpAction.Raise(from, *target_, kind, nullptr, true, 0);
          break;
      }
    }
  }

  int Arrived() const { return counter_.arrived; }
  size_t Pieces() const { return scene_.FindComponent<Pool>()->ResourceMovers().size(); }

 private:
  int perBurst_;
  size_t next_ = 0;
  int64_t frame_ = 0;
  Counter counter_;
  Pool::Completion done_;
  ResourcesCode::ResourcesStorage catalogue_;
  engine::Scene scene_;
  engine::SceneObject* target_ = nullptr;
};

void BM_FlightBurst(benchmark::State& state) {
  FlightScene flights(static_cast<int>(state.range(0)));
  for (int i = 0; i < 3 * kBurstPeriod; ++i) {  // three bursts: the pool reaches its size
    flights.Frame();
  }
  const size_t before = testsupport::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    flights.Frame();
    ++frames;
  }
  const size_t allocations = testsupport::AllocationCount() - before;
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["flights/burst"] = static_cast<double>(state.range(0));
  state.counters["landed"] = flights.Arrived();
  state.counters["pieces"] = static_cast<double>(flights.Pieces());
  if (allocations != 0) {
    state.SkipWithError("a warm frame allocated");
  }
}
BENCHMARK(BM_FlightBurst)->Arg(10)->Arg(50)->Arg(100)->MinTime(benchsupport::MinTime(2.0));

}  // namespace

BENCHMARK_MAIN();

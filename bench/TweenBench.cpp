// The tween pass with 1,500 tweens running at once (the game's configured capacity), and the
// same with tweens being killed and made every frame. Every allocation is counted through a
// replaced operator new: a warm frame must allocate nothing ("allocs/frame" reports it and the
// run fails if it is not 0).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Gradient.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Visual.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr int kTweens = 1500;

struct Fill {
  float value = 0;
};

// One tween of each kind the game uses, round robin, all looping so none ends.
void MakeTween(engine::TweenManager& tweens, engine::SceneObject& object, Fill& fill,
               const engine::Gradient& gradient, int index) {
  using engine::Ease;
  using engine::LoopType;
  const float duration = 0.5f + 0.001f * static_cast<float>(index % 100);
  switch (index % 7) {
    case 0:
      tweens.LocalMove(object, {1, 2, 3}, duration).SetLoops(-1, LoopType::Yoyo);
      break;
    case 1:
      tweens.Scale(object, 1.2f, duration).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
      break;
    case 2:
      tweens.LocalRotate(object, {0, 360, 0}, duration, engine::RotateMode::FastBeyond360)
          .SetEase(Ease::Linear)
          .SetLoops(-1);
      break;
    case 3:
      tweens.Jump(object, {2, 0, 2}, 3, 1, duration).SetLoops(-1, LoopType::Yoyo);
      break;
    case 4:
      tweens.ShakeRotation(object, 2, 120, 5, 90, true).SetLoops(-1, LoopType::Incremental);
      break;
    case 5:
      tweens
          .To<float>(
              engine::TweenTarget::Unchecked(&fill), [&fill] { return fill.value; },
              [&fill](float v) { fill.value = v; }, 1.0f, duration)
          .SetLoops(-1, LoopType::Yoyo);
      break;
    default:
      tweens.GradientColor(*object.GetComponent<engine::Visual>(), gradient, duration).SetLoops(-1);
      break;
  }
}

struct World {
  World() : tweens(scene.Service<engine::TweenManager>()), fills(kTweens) {
    objects.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
      engine::SceneObject& object = scene.CreateObject("o");
      object.AddComponent<engine::Visual>();
      objects.push_back(&object);
      MakeTween(tweens, object, fills[static_cast<size_t>(i)], gradient, i);
    }
    for (int i = 0; i < 60; ++i) {
      scene.Step(1.0f / 60);  // warm: every tween started, every pool touched
    }
  }

  engine::Scene scene;
  engine::TweenManager& tweens;
  engine::Gradient gradient{engine::Color::White(), {1, 0, 0, 1}};
  std::vector<engine::SceneObject*> objects;
  std::vector<Fill> fills;
};

void Report(benchmark::State& state, size_t allocations) {
  const double perFrame =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["allocs/frame"] = perFrame;
  if (allocations != 0) {
    state.SkipWithError("the warm tween pass allocated");
  }
}

void TweenPass1500(benchmark::State& state) {
  World world;
  const engine::Time& time = world.scene.GetTime();
  const size_t before = testsupport::AllocationCount();
  for (auto _ : state) {
    world.tweens.StepFrame(time);
    benchmark::ClobberMemory();
  }
  Report(state, testsupport::AllocationCount() - before);
  state.counters["tweens"] = static_cast<double>(world.tweens.ActiveTweens());
}

// A whole frame (Scene::Step) in which ten objects have their tweens killed and new ones made, as a
// burst of pops and flights does. Kill looks through every running tween: about 1 µs each at 1,500.
void TweenFrameWithChurn(benchmark::State& state) {
  World world;
  int next = 0;
  const size_t before = testsupport::AllocationCount();
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) {
      const int index = next++ % kTweens;
      engine::SceneObject& object = *world.objects[static_cast<size_t>(index)];
      world.tweens.Kill(object);
      world.tweens.Kill(*object.GetComponent<engine::Visual>());
      world.tweens.Kill(engine::TweenTarget::Unchecked(&world.fills[static_cast<size_t>(index)]));
      MakeTween(world.tweens, object, world.fills[static_cast<size_t>(index)], world.gradient,
                index);
    }
    world.scene.Step(1.0f / 60);
  }
  Report(state, testsupport::AllocationCount() - before);
}

}  // namespace

BENCHMARK(TweenPass1500)->Unit(benchmark::kMicrosecond);
BENCHMARK(TweenFrameWithChurn)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

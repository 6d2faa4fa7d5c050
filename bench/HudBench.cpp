// The game HUD's per-frame work in a running day: the progress bar's text and value follow the
// period's timer every frame, the counters and banner stand by. The whole game scene from the
// shipped assets is stepped at 60 frames a second past its tutorial; each iteration is one frame
// of the day. Warm frames of the HUD must allocate nothing ("allocs/frame"; the run fails
// otherwise): the time left is formatted into a fixed buffer and copied into the text's own
// string, and the bar's tween comes from the tween pool.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Random.h"
#include "engine/platform/MemoryAnalyticsSink.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/NullAppInfo.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiText.h"
#include "game/core/AssetErrors.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/session/GameContent.h"
#include "game/session/GameScene.h"
#include "game/session/GameSession.h"
#include "game/ui/GamePanelController.h"
#include "game/world/WorldController.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void BM_HudInADay(benchmark::State& state) {
  Common::GameContent content;
  Common::AssetErrors errors;
  if (!Common::GameContent::Load(HEXHOLD_ASSET_DIR, content, errors)) {
    state.SkipWithError("the shipped assets do not load");
    return;
  }
  engine::Random::Global().Seed(3);
  engine::MemoryKeyValueStore store;
  engine::MemoryAnalyticsSink analytics;
  engine::NullAppInfo appInfo;
  engine::PlatformServices services;
  services.keyValueStore = &store;
  services.analytics = &analytics;
  services.appInfo = &appInfo;
  engine::Scene scene;
  Common::GameScene::Options options;
  content.ApplyTo(options);
  const Common::GameScene::Parts parts =
      Common::GameScene::Build(scene, content.assets, content.island, services, options);
  for (int i = 0; i < 150; ++i) {  // the loading bar fills; the tutorial starts
    scene.Step(kFrame);
  }
  // Past the tutorial: the level starts again and the first day runs.
  Common::Player& player = parts.session->Players().ConcretePlayer();
  player.SetTutorialStep(static_cast<int>(content.assets.tutorial.GetTutorial().size()));
  player.SetIsTutorialComplite(true);
  Common::GameManager::PlayerLoadedAction.Raise();
  for (int i = 0; i < 150; ++i) {  // the day banner comes and goes
    scene.Step(kFrame);
  }
  if (!parts.world->PeriodRunning()) {
    state.SkipWithError("no day runs");
    return;
  }
  const UserInterface::GamePanelController& hud = *parts.screens.hud;
  size_t allocations = 0;
  size_t frames = 0;
  for (auto _ : state) {
    const size_t before = testsupport::AllocationCount();
    scene.Step(kFrame);
    allocations += testsupport::AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.SetLabel(hud.progressText->Text());
  if (allocations != 0) {
    state.SkipWithError("a warm frame of the day allocated");
  }
}

BENCHMARK(BM_HudInADay)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Warm frames of the game on the shipped island allocate nothing on the heap: every operator new
// of this program is counted (it is linked with the counting operator new, on its own).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Random.h"
#include "engine/input/JoystickInput.h"
#include "engine/platform/MemoryAnalyticsSink.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/NullAppInfo.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/AssetErrors.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Player.h"
#include "game/core/SaveGameWriter.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/player/PlayerController.h"
#include "game/session/GameContent.h"
#include "game/session/GameScene.h"
#include "game/session/GameSession.h"
#include "game/world/WorldController.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ShippedGame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The whole game from the shipped assets, stepped at 60 frames a second.
class WarmFrames : public testing::Test, protected testsupport::ShippedGame {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Build(7)) << testing::PrintToString(errors.Messages());
    Step(150);  // the loading bar fills; the tutorial starts
  }

  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      scene.Step(kFrame);
    }
  }
  // Allocations made by `frames` frames.
  std::size_t AllocationsOver(int frames) {
    const testsupport::AllocationScope scope;
    Step(frames);
    return scope.Count();
  }
  void Stick(glm::vec2 direction) { scene.Service<engine::JoystickInput>().SetAxis(direction); }
  void FinishTutorial() {
    Common::Player& player = parts.session->Players().ConcretePlayer();
    player.SetTutorialStep(static_cast<int>(content.assets.tutorial.GetTutorial().size()));
    player.SetIsTutorialComplite(true);
    Common::GameManager::PlayerLoadedAction.Raise();
    Step(150);  // the day banner comes and goes
  }
};

// The tutorial's first step: the hero stands, the arrow points at the first tile to buy.
TEST_F(WarmFrames, TheTutorialStandingStillAllocatesNothing) {
  Step(60);
  EXPECT_EQ(AllocationsOver(300), 0u);
}

// A day's period with the hero riding small circles at the spawn point (no payment zone, no
// trigger entered or left): movement, the body's turn, the horse's animation, the guide arrow, the
// camera and the HUD's timer. The first lap warms what grows once; the second must not allocate.
TEST_F(WarmFrames, ADayWithTheHeroRidingAllocatesNothing) {
  FinishTutorial();
  ASSERT_TRUE(parts.world->PeriodRunning());
  const engine::SceneObject& hero = parts.session->Dependencies().GetPlayerController()->Owner();
  const glm::vec3 start = hero.Position();
  float reach = 0;
  const auto lap = [&] {
    for (glm::vec2 direction :
         {glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(-1, 0), glm::vec2(0, -1)}) {
      Stick(direction);
      Step(6);
      reach = std::max(reach, glm::distance(hero.Position(), start));
    }
    Stick({0, 0});
    Step(30);
  };
  lap();
  const testsupport::AllocationScope scope;
  lap();
  lap();
  EXPECT_EQ(scope.Count(), 0u);
  EXPECT_GT(reach, 0.5f) << "the hero rode";
}

// The autosave of a running game (every minute when anything changed, and after openings,
// upgrades and day starts): once its buffers are sized, writing a changed game allocates nothing.
TEST_F(WarmFrames, AnAutosaveOfAChangedGameAllocatesNothing) {
  FinishTutorial();
  Common::PlayerStorage& storage = parts.session->Players();
  Common::Player& player = storage.ConcretePlayer();
  for (int i = 0; i < 2; ++i) {
    player.AddResource(Common::ResourceType::Coin, 7);
    ASSERT_TRUE(storage.AutosavePlayer());
  }
  player.AddResource(Common::ResourceType::Coin, 7);
  const int saves = store.SaveCount();
  const testsupport::AllocationScope scope;
  EXPECT_TRUE(storage.AutosavePlayer());
  EXPECT_FALSE(storage.AutosavePlayer()) << "nothing changed since";
  EXPECT_EQ(scope.Count(), 0u);
  EXPECT_EQ(store.SaveCount(), saves + 1);
  EXPECT_EQ(store.GetString(storage.playerPrefsSaveString), Common::SaveGameWriter::Write(player));
}

}  // namespace

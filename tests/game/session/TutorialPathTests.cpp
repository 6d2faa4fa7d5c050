#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/input/JoystickInput.h"
#include "engine/platform/MemoryAnalyticsSink.h"
#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/NullAppInfo.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/AssetErrors.h"
#include "game/core/DependencyContainer.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/player/PlayerController.h"
#include "game/session/GameContent.h"
#include "game/session/GameScene.h"
#include "game/session/GameSession.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/PromoPanelController.h"
#include "game/ui/TutorialStep.h"
#include "game/ui/TutorialSystem.h"
#include "game/world/WorldController.h"
#include "tests/support/ShippedGame.h"
#include "tests/support/TestIsland.h"

namespace {

using testisland::ChannelProbe;
using UserInterface::TutorialSystem;

constexpr float kFrame = 1.0f / 30.0f;
constexpr double kLongest = 900;  // seconds of game time the whole tutorial may take

// A new game of the shipped content, played the way a new player would: taps through the screens
// and rides to whatever the tutorial points the hero's arrow at, waiting there while the goal is
// worked (paying, picking up, selling) or pressing the upgrade button there.
class TutorialPath : public testing::Test, protected testsupport::ShippedGame {
 protected:
  void SetUp() override { ASSERT_TRUE(Build(5)) << errors.Messages().front(); }

  // Steers towards the tutorial's target, or holds still near it.
  void Steer() {
    glm::vec2 axis{0, 0};
    const engine::SceneObject* target = content.assets.tutorial.TutorialTarget();
    const PlayerCode::PlayerController* hero = parts.session->Dependencies().GetPlayerController();
    if (target != nullptr && hero != nullptr) {
      const glm::vec3 d = target->Position() - hero->Owner().Position();
      const glm::vec2 flat{d.x, d.z};
      if (glm::length(flat) > 0.6f) {
        axis = glm::normalize(flat);
      }
    }
    scene.Service<engine::JoystickInput>().SetAxis(axis);
  }
  bool Click(const char* name) {
    // Laid out as the window would show it: through the main camera at 1920x1080.
    engine::UiView view;
    if (const engine::SceneObject* object = parts.session->Dependencies().GetCamera()) {
      if (const auto* camera = object->GetComponent<engine::Camera>()) {
        view.viewProjection = camera->ViewProjection();
        view.cameraRotation = object->Rotation();
      }
    }
    auto& ui = scene.Service<engine::UiEventSystem>();
    ui.SetView(view);
    return ui.ClickByName(name);
  }
  // Now and then: the video's close button once it is on show (the desktop stand-in of the ad
  // network plays the coin video), and at the building of an upgrade step its upgrade button.
  void TapWhatIsOffered(int frame) {
    if (frame % 15 != 0) {
      return;
    }
    Click("AdClose");
    const UserInterface::TutorialStep* step = parts.screens.tutorial->GetActiveTutorial();
    if (step != nullptr && step->GetTutorialType() == UserInterface::TutorialType::Upgrade) {
      Click("CastleUpgradeButton");  // the tutorial upgrades the castle
    }
  }
};

// The place the tutorial points at is never hidden under its hint at 1280x720: whenever it is on
// the screen, it lies below the hint's box.
TEST_F(TutorialPath, TheTargetIsNeverUnderTheHintAt1280x720) {
  ChannelProbe<> allDone{TutorialSystem::FinishAllTutorialAction};
  scene.Step(kFrame);
  while (parts.promo->Visible() && scene.GetTime().GameTime() < 10) {
    scene.Step(kFrame);
  }
  scene.Step(kFrame);
  ASSERT_TRUE(Click("CoinButton"));
  const glm::vec2 screen{1280, 720};
  int seen = 0;
  for (int frame = 0; allDone.Count() == 0 && scene.GetTime().GameTime() < kLongest; ++frame) {
    Steer();
    TapWhatIsOffered(frame);
    scene.Step(kFrame);
    const engine::SceneObject* target = content.assets.tutorial.TutorialTarget();
    engine::SceneObject* hint = parts.screens.tutorial->hintContainer.Get();
    if (frame % 5 != 0 || target == nullptr || hint == nullptr || !hint->ActiveInHierarchy()) {
      continue;
    }
    engine::Camera& camera =
        *parts.session->Dependencies().GetCamera()->GetComponent<engine::Camera>();
    camera.aspect = screen.x / screen.y;
    engine::UiView view;
    view.screenSize = screen;
    view.viewProjection = camera.ViewProjection();
    view.cameraRotation = camera.Owner().Rotation();
    const glm::vec3 at = engine::UiLayout::WorldToScreen(view, target->Position());
    if (at.x < 0 || at.x > screen.x || at.y < 0 || at.y > screen.y) {
      continue;  // the hero's arrow points the way
    }
    engine::UiQuad box;
    ASSERT_TRUE(engine::UiLayout::ScreenQuad(*hint->GetComponent<engine::UiRect>(), view, box));
    const float bottom =
        std::max({box.corner[0].y, box.corner[1].y, box.corner[2].y, box.corner[3].y});
    ++seen;
    EXPECT_GT(at.y, bottom + 10) << target->Name() << " at " << at.x << ", " << at.y
                                 << " under the hint (down to " << bottom << ") at step "
                                 << parts.session->Players().ConcretePlayer().TutorialStep() + 1;
  }
  EXPECT_EQ(allDone.Count(), 1u);
  EXPECT_GT(seen, 100);
}

TEST_F(TutorialPath, ANewGameGoesFromTheLoadingScreenThroughEveryStepIntoDayOne) {
  ChannelProbe<> stepsDone{TutorialSystem::FinishTutorialStepAction};
  ChannelProbe<> allDone{TutorialSystem::FinishAllTutorialAction};
  ChannelProbe<> periods{Common::GameManager::StartPeriodAction};
  const size_t steps = content.assets.tutorial.GetTutorial().size();
  ASSERT_GT(steps, 0u);

  scene.Step(kFrame);
  ASSERT_TRUE(parts.promo->Visible());
  while (parts.promo->Visible() && scene.GetTime().GameTime() < 10) {
    scene.Step(kFrame);
  }
  ASSERT_TRUE(parts.screens.hud->Visible());
  ASSERT_NE(parts.screens.tutorial->GetActiveTutorial(), nullptr);
  // The coin video pays for the tiles and the upgrade ahead.
  scene.Step(kFrame);
  ASSERT_TRUE(Click("CoinButton"));

  std::vector<size_t> order;
  for (int frame = 0; allDone.Count() == 0 && scene.GetTime().GameTime() < kLongest; ++frame) {
    const size_t before = stepsDone.Count();
    Steer();
    TapWhatIsOffered(frame);
    scene.Step(kFrame);
    if (stepsDone.Count() != before) {
      order.push_back(
          static_cast<size_t>(parts.session->Players().ConcretePlayer().TutorialStep()));
    }
  }
  const Common::Player& player = parts.session->Players().ConcretePlayer();
  ASSERT_EQ(allDone.Count(), 1u) << "stuck at step " << player.TutorialStep() + 1 << " of " << steps
                                 << " after " << scene.GetTime().GameTime() << " s";
  std::vector<size_t> expected;
  for (size_t i = 1; i <= steps; ++i) {
    expected.push_back(i);
  }
  EXPECT_EQ(order, expected);  // one step at a time, in the file's order
  EXPECT_TRUE(player.IsTutorialComplite());
  EXPECT_EQ(player.SurvivalDays(), 1);
  EXPECT_TRUE(parts.world->PeriodRunning());
  EXPECT_EQ(periods.Count(), 1u);
  scene.Step(kFrame);
  EXPECT_EQ(parts.screens.hud->infoText->Text(), "第 1 天");
}

}  // namespace

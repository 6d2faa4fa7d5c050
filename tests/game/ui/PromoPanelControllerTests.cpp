/*
 * Checks a loading panel whose bar fills over game time and raises the player-loaded channel once
 * when full. The fixture wires the panel by hand to an in-memory store, a player storage and a 1 s
 * fill. Each test shows the panel, steps the scene in fixed frames and counts the raises with a
 * probe.
 */
#include <gtest/gtest.h>

#include "engine/platform/MemoryKeyValueStore.h"
#include "engine/platform/NullAppInfo.h"
#include "engine/scene/Scene.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/ui/PromoPanelController.h"
#include "tests/support/TestIsland.h"

namespace {

using testisland::ChannelProbe;
using UserInterface::PromoPanelController;

class PromoPanelTest : public testing::Test {
 protected:
  void SetUp() override {
    players.SetKeyValueStore(&store);
    engine::SceneObject& object = scene.CreateObject("Promo");
    promo = &object.AddComponent<PromoPanelController>();
    promo->playerStorageSO = &players;
    promo->appInfo = &app;
    promo->fillingTime = 1.0f;
    promo->panelContainer = scene.CreateObject("Container", &object);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      // A frame is 1/16 s, which a float holds exactly, so 16 frames add up to the 1 s fill
      // without rounding.
      scene.Step(0.0625f);
    }
  }

  // Declared before the scene, the objects the panel points to are destroyed after it.
  engine::MemoryKeyValueStore store;
  Common::PlayerStorage players;
  engine::NullAppInfo app{"1.2.3"};
  engine::Scene scene;
  PromoPanelController* promo = nullptr;
  ChannelProbe<> loaded{Common::GameManager::PlayerLoadedAction};
};

TEST_F(PromoPanelTest, TheBarFillsOverTheFillingTimeAndItsEndLoadsThePlayer) {
  promo->Show();
  EXPECT_EQ(promo->BuildVersionText(), "ver.1.2.3");
  EXPECT_TRUE(promo->Visible());
  EXPECT_EQ(promo->LoadingValue(), 0.0f);
  Step(8);
  EXPECT_GT(promo->LoadingValue(), 0.0f);
  EXPECT_LT(promo->LoadingValue(), 1.0f);
  EXPECT_EQ(loaded.Count(), 0u);
  Step(8);
  EXPECT_EQ(promo->LoadingValue(), 1.0f);
  EXPECT_EQ(loaded.Count(), 1u);
  EXPECT_FALSE(promo->Filling());
  Step(20);
  EXPECT_EQ(loaded.Count(), 1u);
}

TEST_F(PromoPanelTest, HidingThePanelDoesNotStopTheFill) {
  promo->Show();
  Step(4);
  promo->Hide();
  EXPECT_FALSE(promo->Visible());
  Step(12);
  EXPECT_EQ(loaded.Count(), 1u);
}

TEST_F(PromoPanelTest, ShowingAgainRestartsTheBarAndLoadsOncePerCompletedFill) {
  promo->Show();
  Step(12);
  promo->Show();
  EXPECT_EQ(promo->LoadingValue(), 0.0f);
  // 24 frames have run in all, but only 12 (0.75 s) since the restart; the next 4 complete the
  // fill.
  Step(12);
  EXPECT_EQ(loaded.Count(), 0u);  // the first fill never completed
  Step(4);
  EXPECT_EQ(loaded.Count(), 1u);
  promo->Show();
  Step(16);
  EXPECT_EQ(loaded.Count(), 2u);
}

TEST_F(PromoPanelTest, TheFillRunsOnGameTime) {
  promo->Show();
  scene.GetTime().SetTimeScale(0);
  // Unfrozen, 40 frames would be 2.5 s, enough to complete the fill.
  Step(40);
  EXPECT_EQ(loaded.Count(), 0u);
  scene.GetTime().SetTimeScale(1);
  Step(16);
  EXPECT_EQ(loaded.Count(), 1u);
}

}  // namespace

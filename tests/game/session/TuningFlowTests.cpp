/*
 * Builds a game from loaded content with chosen tuning values written over it, then reads the same
 * values back from the components in the built scene. The fixture does the writing before each
 * test, so a number in SetUp and the literal a test expects form a pair and must change together.
 * One test follows the screens' values into the panels and splashes, the other the hero's damping
 * into the camera.
 */
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/resources/ResourceViewer.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/InfoSplashController.h"
#include "game/ui/InfoSplashObject.h"
#include "game/ui/PromoPanelController.h"
#include "game/ui/ResultPanelController.h"
#include "tests/support/ShippedGame.h"

// The tuning the files give reaches every component it tunes: each kind's values are copied
// whole, so one value that went missing on the way would show here.
namespace {

// Build, errors, scene and content come from ShippedGame; protected inheritance still lets the
// TEST_F bodies use them, since each test is a class derived from this one.
class TuningFlow : public testing::Test, protected testsupport::ShippedGame {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Build(3, [](Common::GameContent& loaded) {
      UserInterface::ScreensStorage& screens = loaded.screens;
      screens.timeShowStartPeriodInfo = 2.25f;
      screens.startInvasionColor = {0.5f, 0.25f, 0, 1};
      screens.reloadGradient = engine::Gradient({0, 0, 0, 1}, {0, 0.5f, 1, 1});
      screens.fillDellay = 0.125f;
      screens.sceneScaleOffColor = {0.25f, 0.5f, 0.75f, 1};
      screens.offsetTime = 0.45f;
      screens.normalPositionX = 170;
      screens.builVersionPrefixString = "v";
      screens.interactDellay = 2.5f;
      screens.splashShowTime = 1.75f;
      screens.rise = 2.5f;
      screens.poolSize = 3;
      loaded.hero.camera.heroDamping = 0.4f;
    })) << errors.Messages().front();
  }

  template <typename T>
  T& Find() {
    T* found = scene.FindComponent<T>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
};

TEST_F(TuningFlow, ScreensFileTunesThePanelsTheHudTheCountersAndTheSplashes) {
  const auto& hud = Find<UserInterface::GamePanelController>();
  EXPECT_FLOAT_EQ(hud.timeShowStartPeriodInfo, 2.25f);
  EXPECT_EQ(hud.startInvasionColor, (engine::Color{0.5f, 0.25f, 0, 1}));
  // At 1 the gradient gives its end colour, the second one passed in SetUp.
  EXPECT_EQ(hud.reloadGradient.Evaluate(1), (engine::Color{0, 0.5f, 1, 1}));
  EXPECT_FLOAT_EQ(hud.fillDellay, 0.125f);
  EXPECT_EQ(hud.sceneScaleOffColor, (engine::Color{0.25f, 0.5f, 0.75f, 1}));

  const auto& counter = Find<ResourcesCode::ResourceViewer>();
  EXPECT_FLOAT_EQ(counter.offsetTime, 0.45f);
  EXPECT_FLOAT_EQ(counter.normalPositionX, 170);

  const auto& promo = Find<UserInterface::PromoPanelController>();
  EXPECT_EQ(promo.builVersionPrefixString, "v");
  // SetUp leaves fillingTime alone, so the expected value is read from the content rather than
  // written as a literal.
  EXPECT_FLOAT_EQ(promo.fillingTime, content.screens.fillingTime);

  const auto& result = Find<UserInterface::ResultPanelController>();
  EXPECT_FLOAT_EQ(result.interactDellay, 2.5f);

  const auto& splashes = Find<UserInterface::InfoSplashController>();
  EXPECT_EQ(splashes.poolSize, 3);
  // Stops the test here if the pool is empty, because front() below needs an element.
  ASSERT_FALSE(splashes.Pool().empty());
  const UserInterface::InfoSplashObject& splash = *splashes.Pool().front();
  EXPECT_FLOAT_EQ(splash.splashShowTime, 1.75f);
  EXPECT_FLOAT_EQ(splash.rise, 2.5f);
}

TEST_F(TuningFlow, HeroFileTunesTheHeroCamerasDamping) {
  engine::SceneObject* camera = nullptr;
  // Searches root by root and ends at the first match, as the camera may sit at any depth.
  for (size_t i = 0; camera == nullptr && i < scene.RootCount(); ++i) {
    camera = scene.Root(i).FindInDescendants("Hero camera");
  }
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(camera->GetComponent<engine::VirtualCamera>(), nullptr);
  EXPECT_FLOAT_EQ(camera->GetComponent<engine::VirtualCamera>()->damping, 0.4f);
}

}  // namespace

/*
 * Drives the play speed control through its keys, gamepad buttons and starting flag, and checks
 * where it stands on the screen. Each test starts from a fresh control and reads the speed back,
 * once through the engine's clock as well. The last test builds a real banner through the desktop
 * ad SDK, lays it out for several window sizes and compares its upper edge with the control's
 * lower one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "app/client/SpeedControl.h"
#include "engine/core/Time.h"
#include "engine/platform/NativeBridge.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiView.h"
#include "game/ads/OrvanDesktopSdk.h"

namespace {

// A sequence of keys and buttons from a fresh control, and the play speed it ends at.
struct SpeedInput {
  const char* name;
  std::vector<SDL_Keycode> keys;
  std::vector<SDL_GameControllerButton> buttons;
  // What the clock gets: 0 while paused, otherwise the same as the chosen speed.
  float playSpeed;
  float chosen;  // kept while paused
};

class SpeedControlTest : public testing::TestWithParam<SpeedInput> {};

// The keys are played before the buttons, so a case cannot put a key after a button. Each input
// must also report that it was taken, even one that changes nothing, such as the third shoulder
// press at speed 4.
TEST_P(SpeedControlTest, InputEndsAtTheSpeed) {
  SpeedControl control;
  for (const SDL_Keycode key : GetParam().keys) {
    EXPECT_TRUE(control.HandleKey(key));
  }
  for (const SDL_GameControllerButton button : GetParam().buttons) {
    EXPECT_TRUE(control.HandleButton(button));
  }
  EXPECT_EQ(control.PlaySpeed(), GetParam().playSpeed);
  EXPECT_EQ(control.Speed(), GetParam().chosen);
  engine::Time time;
  // A scale other than the usual 1 shows whether Apply writes to it by mistake.
  time.SetTimeScale(0.5f);
  control.Apply(time);
  EXPECT_EQ(time.PlaySpeed(), GetParam().playSpeed);
  EXPECT_EQ(time.TimeScale(), 0.5f);  // the game's own scale is never touched
}

// The shoulder buttons step through pause, 1, 2 and 4. Going up from a pause returns to the kept
// choice without a further step: key 2, then Y, then the right shoulder ends at 2, not at 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpeedControlTest,
    testing::Values(
        SpeedInput{"Fresh", {}, {}, 1, 1}, SpeedInput{"Two", {SDLK_2}, {}, 2, 2},
        SpeedInput{"FourOnTheKeypad", {SDLK_KP_4}, {}, 4, 4},
        SpeedInput{"PauseKeepsTheChoice", {SDLK_4, SDLK_PAUSE}, {}, 0, 4},
        SpeedInput{"ZeroTwiceGoesOn", {SDLK_2, SDLK_0, SDLK_0}, {}, 2, 2},
        SpeedInput{"ASpeedKeyEndsThePause", {SDLK_0, SDLK_4}, {}, 4, 4},
        SpeedInput{"ShoulderUpStopsAtFour",
                   {},
                   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
                   4,
                   4},
        SpeedInput{"ShoulderDownFromOnePauses", {}, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, 0, 1},
        SpeedInput{"ShoulderUpFromPauseGoesOn",
                   {SDLK_2},
                   {SDL_CONTROLLER_BUTTON_Y, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
                   2,
                   2}),
    [](const testing::TestParamInfo<SpeedInput>& test) { return test.param.name; });

TEST(SpeedControlTest, OtherKeysAndButtonsAreNotTaken) {
  SpeedControl control;
  EXPECT_FALSE(control.HandleKey(SDLK_3));
  EXPECT_FALSE(control.HandleKey(SDLK_p));
  EXPECT_FALSE(control.HandleButton(SDL_CONTROLLER_BUTTON_A));
  EXPECT_EQ(control.PlaySpeed(), 1);
}

TEST(SpeedControlTest, StartingSpeedFromTheCommandLine) {
  // A flag of 0 starts the game paused.
  const struct {
    int flag;
    float playSpeed;
  } cases[] = {{1, 1}, {2, 2}, {4, 4}, {0, 0}};
  for (const auto& c : cases) {
    SpeedControl control;
    control.Start(c.flag);
    EXPECT_EQ(control.PlaySpeed(), c.playSpeed) << c.flag;
  }
}

// The ad stand-in's banner at the bottom centre: where the window is narrow it reaches under the
// control's corner, and the control stands over it; where it is wide the corner stays free.
TEST(SpeedControlTest, StandsOverTheBannerAdWhereItReachesTheCorner) {
  using OrvanAdManager::OrvanDesktopSdk;
  using Argument = engine::NativeBridge::Argument;
  engine::Scene scene;
  auto& sdk = scene.CreateObject("SDK").AddComponent<OrvanDesktopSdk>();
  const Argument init[] = {std::string_view("banner"), std::string_view("unit"), 1, 0};
  ASSERT_TRUE(sdk.Call("initBanner", init));
  const Argument show[] = {1};
  ASSERT_TRUE(sdk.Call("showBanner", show));
  ASSERT_TRUE(sdk.Showing("Banner"));
  const engine::SceneObject& strips = *scene.Find(OrvanDesktopSdk::kStripsName);
  const engine::SceneObject& banner = *strips.Find("Banner");
  struct Case {
    glm::vec2 window;
    bool lifted;
  };
  // A new control for each window, so no lift is carried over from the size before.
  for (const Case c : {Case{{640, 900}, true}, Case{{800, 600}, true}, Case{{1920, 1080}, false}}) {
    engine::UiView view;
    view.screenSize = c.window;
    SpeedControl control;
    const float lift = control.LiftOver(strips, view);
    EXPECT_EQ(lift > 0, c.lifted) << c.window.x << "x" << c.window.y;
    engine::UiQuad quad;
    ASSERT_TRUE(engine::UiLayout::ScreenQuad(*banner.GetComponent<engine::UiRect>(), view, quad));
    // Screen y grows downwards, so the banner's upper edge is the smallest y of its corners,
    // searched from the window's bottom.
    float bannerTop = c.window.y;
    for (const glm::vec2& corner : quad.corner) {
      bannerTop = std::min(bannerTop, corner.y);
    }
    // Without a lift the control ends 8 above the window's bottom, at 892 in a window 900 high;
    // the lift moves it further up. In the wide window its height is not compared with the
    // banner's, as the two stand side by side.
    const float controlBottom = c.window.y - 8 - lift;
    if (c.lifted) {
      EXPECT_LE(controlBottom, bannerTop) << c.window.x << "x" << c.window.y;
      EXPECT_GT(controlBottom - control.Size().y, 0) << "still on the screen";
    }
  }
}

}  // namespace

/*
 * Checks an on-screen stick that appears where a finger lands, through the scene's real input
 * service. Pointer events go in at the service, and the tests read the direction, the handle and
 * the background from the component. Period and tutorial starts are raised on static channels,
 * which the stick hears only while its object is active.
 */
#include <gtest/gtest.h>

#include "engine/input/JoystickInput.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/lifecycle/GameManager.h"
#include "game/player/FloatingJoystick.h"

namespace {

using Common::GameManager;
using PlayerCode::FloatingJoystick;

// Subscribing needs an object and a member function, so the counter is a small struct.
struct PointerUpCounter {
  int count = 0;
  void Count() { ++count; }
};

class FloatingJoystickTest : public testing::Test {
 protected:
  engine::Scene scene;
  // Initialised in order: the scene has to exist before the service and the stick can be taken
  // from it.
  engine::JoystickInput& input = scene.Service<engine::JoystickInput>();
  FloatingJoystick& stick = scene.CreateObject("joystick").AddComponent<FloatingJoystick>();
};

TEST_F(FloatingJoystickTest, ShowsWhereTheFingerLandsAndHidesWhenItLifts) {
  EXPECT_FALSE(stick.BackgroundVisible());
  PointerUpCounter ups;
  FloatingJoystick::PointerUpAction.Subscribe<&PointerUpCounter::Count>(&ups);
  ASSERT_TRUE(input.PointerDown(1, {700, 300}));
  EXPECT_TRUE(stick.BackgroundVisible());
  EXPECT_EQ(stick.backgroundCenter, glm::vec2(700, 300));
  EXPECT_EQ(stick.Direction(), glm::vec2(0)) << "the touch point is the centre";
  // A move of one full radius gives full deflection, hence a direction of 1.
  input.PointerMove(1, {700 + stick.backgroundRadius, 300});
  EXPECT_NEAR(stick.Direction().x, 1, 1e-5f);
  input.PointerUp(1, {700, 300});
  EXPECT_FALSE(stick.BackgroundVisible());
  EXPECT_EQ(ups.count, 1);
  // The channel is static and the counter is local, so it must be taken off before it goes out of
  // scope.
  FloatingJoystick::PointerUpAction.Unsubscribe<&PointerUpCounter::Count>(&ups);
}

TEST_F(FloatingJoystickTest, LetsGoAtEveryPeriodAndTutorialStart) {
  engine::Channel<>* starts[] = {&GameManager::StartPeriodAction,
                                 &GameManager::StartTutorialAction};
  for (engine::Channel<>* start : starts) {
    ASSERT_TRUE(input.PointerDown(1, {400, 400}));
    // Screen y is smaller after the move, yet the direction's y is positive: up on the screen is
    // up on the stick.
    input.PointerMove(1, {400, 300});
    ASSERT_GT(stick.Direction().y, 0.9f);
    start->Raise();
    EXPECT_EQ(stick.Direction(), glm::vec2(0));
    EXPECT_EQ(stick.HandleOffset(), glm::vec2(0));
    // The start dropped the deflection but not the finger. This point lies 100 to the left of the
    // first touch, so x goes toward -1.
    input.PointerMove(1, {300, 400});
    EXPECT_LT(stick.Direction().x, -0.9f) << "the finger still down steers again when it moves";
    input.PointerUp(1, {300, 400});
  }
}

TEST_F(FloatingJoystickTest, HiddenJoystickDoesNotListen) {
  // Others may listen to this channel too, so the test looks for a drop of one and not for zero.
  const size_t listening = GameManager::StartPeriodAction.Count();
  stick.Owner().SetActive(false);
  EXPECT_EQ(GameManager::StartPeriodAction.Count(), listening - 1);
  EXPECT_FALSE(input.PointerDown(1, {400, 400}));
}

}  // namespace

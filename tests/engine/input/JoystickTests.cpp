/*
 * Feeds pointer and axis events to the scene's JoystickInput and reads the direction of the
 * joysticks it serves. A finger that goes down is offered to the joysticks, and the one that takes
 * it follows that finger alone until it is lifted. The axis steers whenever no finger holds the
 * stick. No scene step is needed: each event shows in the joystick at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/input/Joystick.h"
#include "engine/input/JoystickInput.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace {

using engine::Joystick;
using engine::JoystickInput;

// In screen pixels with y down, while directions have y up; with the radius of 100, a drag of 50
// pixels reads as 0.5.
constexpr glm::vec2 kCenter{200, 500};
constexpr float kRadius = 100;

class JoystickTest : public testing::Test {
 protected:
  engine::Scene scene;
  JoystickInput& input = scene.Service<JoystickInput>();
  // Made after the service above and before any test body runs, so it is the first joystick
  // enabled in each test.
  Joystick& stick = MakeJoystick("stick");

  Joystick& MakeJoystick(const char* name) {
    Joystick& j = scene.CreateObject(name).AddComponent<Joystick>();
    j.backgroundCenter = kCenter;
    j.backgroundRadius = kRadius;
    return j;
  }
};

void ExpectNear(const glm::vec2& actual, const glm::vec2& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

TEST_F(JoystickTest, DragGivesTheDirectionOfTheFinger) {
  struct Case {
    const char* name;
    glm::vec2 drag;  // pixels from the centre, y down
    float deadZone;
    Joystick::AxisOptions axes;
    bool snap;
    glm::vec2 expected;  // x right, y up
  };
  using A = Joystick::AxisOptions;
  // The drag is divided by the radius and cut to length 1: (300, -400) is 500 long and gives (0.6,
  // 0.8). The dead zone only cuts and does not rescale, so 0.3 stays 0.3. Snapping works on each
  // axis by itself, which is why a diagonal gives (1, -1), longer than 1.
  const Case cases[] = {
      {"right, full", {100, 0}, 0, A::Both, false, {1, 0}},
      {"up on the screen is +y", {0, -50}, 0, A::Both, false, {0, 0.5f}},
      {"beyond the rim is cut to 1", {300, -400}, 0, A::Both, false, {0.6f, 0.8f}},
      {"a tenth", {10, 0}, 0, A::Both, false, {0.1f, 0}},
      {"inside the dead zone", {10, 0}, 0.2f, A::Both, false, {0, 0}},
      {"just outside the dead zone", {30, 0}, 0.2f, A::Both, false, {0.3f, 0}},
      {"horizontal only", {60, -80}, 0, A::Horizontal, false, {0.6f, 0}},
      {"vertical only", {60, -80}, 0, A::Vertical, false, {0, 0.8f}},
      {"snapped, mostly up", {10, -80}, 0, A::Both, true, {0, 1}},
      {"snapped, diagonal", {50, 50}, 0, A::Both, true, {1, -1}},
  };
  for (const Case& c : cases) {
    stick.deadZone = c.deadZone;
    stick.axisOptions = c.axes;
    stick.snapX = stick.snapY = c.snap;
    ASSERT_TRUE(input.PointerDown(1, kCenter));
    input.PointerMove(1, kCenter + c.drag);
    ExpectNear(stick.Direction(), c.expected, c.name);
    // Frees the stick; while it is held, the next case's PointerDown would be refused.
    input.PointerUp(1, kCenter + c.drag);
  }
}

TEST_F(JoystickTest, ReleaseReturnsToZeroAndOtherFingersAreIgnored) {
  ASSERT_TRUE(input.PointerDown(3, kCenter + glm::vec2(50, 0)));
  EXPECT_TRUE(stick.IsHeld());
  ExpectNear(stick.Direction(), {0.5f, 0}, "the touch itself drags");
  // The return value says whether a joystick took the finger.
  EXPECT_FALSE(input.PointerDown(4, kCenter)) << "a second finger does not take a held joystick";
  input.PointerMove(4, kCenter + glm::vec2(0, -100));
  input.PointerUp(4, kCenter);
  ExpectNear(stick.Direction(), {0.5f, 0}, "other fingers change nothing");
  ExpectNear(stick.HandleOffset(), {50, 0}, "handle follows the finger");
  input.PointerUp(3, kCenter + glm::vec2(50, 0));
  EXPECT_FALSE(stick.IsHeld());
  ExpectNear(stick.Direction(), {0, 0}, "released");
  ExpectNear(stick.HandleOffset(), {0, 0}, "handle back in the middle");
}

TEST_F(JoystickTest, KeysAndSticksSteerWhileNoFingerHoldsIt) {
  input.SetAxis({1, 1});
  ExpectNear(stick.Direction(), {0.70710678f, 0.70710678f}, "two keys at once are cut to length 1");
  ASSERT_TRUE(input.PointerDown(1, kCenter + glm::vec2(-100, 0)));
  ExpectNear(stick.Direction(), {-1, 0}, "the finger wins");
  // The axis set before the touch is still in force, with no new SetAxis call.
  input.PointerUp(1, kCenter);
  ExpectNear(stick.Direction(), {0.70710678f, 0.70710678f}, "back to the keys");
  input.SetAxis({std::numeric_limits<float>::quiet_NaN(), 0});
  ExpectNear(stick.Direction(), {0, 0}, "a broken axis reads as none");
}

TEST_F(JoystickTest, TouchAreaLimitsWhereAFingerTakesIt) {
  stick.touchArea = {{0, 300}, {400, 700}};
  // x 600 is past the area's right edge at 400, while x 250 below is inside.
  EXPECT_FALSE(input.PointerDown(1, {600, 500}));
  EXPECT_FALSE(stick.IsHeld());
  EXPECT_TRUE(input.PointerDown(2, {250, 500}));
}

TEST_F(JoystickTest, TheJoystickEnabledLastIsOfferedTheFingerFirst) {
  // Lies exactly over the first one, so only the order of enabling decides which of them gets the
  // finger.
  Joystick& second = MakeJoystick("second");
  ASSERT_TRUE(input.PointerDown(1, kCenter + glm::vec2(0, -100)));
  EXPECT_TRUE(second.IsHeld());
  EXPECT_FALSE(stick.IsHeld());
  ASSERT_TRUE(input.PointerDown(2, kCenter + glm::vec2(100, 0)));
  EXPECT_TRUE(stick.IsHeld()) << "the held one passes a new finger on";
}

TEST_F(JoystickTest, HidingTheJoystickLetsGoOfIt) {
  input.SetAxis({0, 1});
  ASSERT_TRUE(input.PointerDown(1, kCenter + glm::vec2(100, 0)));
  // Turning the object off takes the joystick out of the input's list and ends the hold, though
  // finger 1 was never lifted.
  stick.Owner().SetActive(false);
  EXPECT_EQ(input.JoystickCount(), 0u);
  EXPECT_FALSE(stick.IsHeld());
  ExpectNear(stick.Direction(), {0, 0}, "hidden");
  EXPECT_FALSE(input.PointerDown(2, kCenter));
  stick.Owner().SetActive(true);
  // The axis was set before the joystick was hidden. The old finger does not take hold again, or x
  // would be 1.
  ExpectNear(stick.Direction(), {0, 1}, "shown again, it takes up the keys at once");
}

}  // namespace

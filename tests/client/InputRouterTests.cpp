/*
 * Checks how SDL events become input for the scene: pointers click buttons or drive the joystick,
 * keys go back, select widgets or steer, and a gamepad stick gives a direction. The fixture builds
 * a scene with one button and one joystick, attaches the router and feeds it hand-made events,
 * after which the tests read the click count and the joystick's direction. A pointer belongs to
 * whatever it went down on until it is let go, so the order of down, move and up matters. The last
 * tests call the direction functions directly, without a scene.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/client/Gamepads.h"
#include "app/client/InputRouter.h"
#include "engine/input/Joystick.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiRect.h"

namespace {

SDL_Event Mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so the fields filled in must belong to the member that the type selects.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// SDL gives finger positions as shares of the window, not in pixels: x 0.5 in a window 1920 wide
// is pixel 960.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A 1920x1080 window with a button in the top-left corner and a joystick that takes any press.
class Routing : public testing::Test {
 protected:
  engine::Scene scene;
  Gamepads pads;
  // Takes pads in its constructor, so pads has to stay declared before it.
  InputRouter router{pads};
  engine::Joystick* joystick = nullptr;
  int clicks = 0;
  const glm::vec2 window{1920, 1080};

  void SetUp() override {
    scene.Build("Hud", [&](engine::SceneObject& o) {
      o.AddComponent<engine::UiCanvas>();
      engine::SceneObject& b = scene.CreateObject("Button", &o);
      // The anchor's y of 1 is the top, as the interface counts y upwards, while SDL counts it
      // down from the top. The tests' press at pixel (50, 50) lands on this button.
      b.AddComponent<engine::UiRect>().Place({0, 1}, {0, 0}, {200, 100});
      b.AddComponent<engine::UiButton>().OnClicked().AddListener([this] { ++clicks; });
    });
    scene.Build("Stick", [&](engine::SceneObject& o) {
      joystick = &o.AddComponent<engine::Joystick>();
      // The middle of the window. With a radius of 100, a drag from x 960 to 1060 reaches the rim
      // and reads as a full 1.
      joystick->backgroundCenter = {960, 540};
      joystick->backgroundRadius = 100;
    });
    scene.Service<engine::UiEventSystem>().SetView(engine::UiView{});
    router.Attach(scene);
  }
  void Send(const SDL_Event& e) { router.Handle(e, window, true, true); }
};

TEST_F(Routing, APressOnAButtonClicksItAndNeverMovesTheJoystick) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
  Send(Mouse(SDL_MOUSEMOTION, 1900, 50));  // dragged off the button, far to the right
  EXPECT_EQ(joystick->Direction(), glm::vec2(0, 0));
  // Back on the button before letting go, so the press still ends in a click; leaving the button
  // in between did not cancel it.
  Send(Mouse(SDL_MOUSEMOTION, 60, 50));
  Send(Mouse(SDL_MOUSEBUTTONUP, 60, 50));
  EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, APressElsewhereDrivesTheJoystickUntilReleased) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 960, 540));
  Send(Mouse(SDL_MOUSEMOTION, 1060, 540));
  EXPECT_NEAR(joystick->Direction().x, 1, 1e-5f);
  Send(Mouse(SDL_MOUSEBUTTONUP, 1060, 540));
  EXPECT_EQ(joystick->Direction(), glm::vec2(0, 0));
  EXPECT_EQ(clicks, 0);
}

TEST_F(Routing, TwoFingersAreTwoPointers) {
  Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));           // the joystick
  // 50 / 1920 and 0.05 come to about pixel (50, 54), which is on the button.
  Send(Finger(SDL_FINGERDOWN, 9, 50 / 1920.0f, 0.05f));  // the button
  // 100 pixels up the window, one whole radius. SDL's y grows downwards and the joystick's
  // upwards, so the smaller y reads as +1.
  Send(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f - 100 / 1080.0f));
  Send(Finger(SDL_FINGERUP, 9, 50 / 1920.0f, 0.05f));
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(joystick->Direction().y, 1, 1e-5f);  // finger 7 still holds it, up the screen
  Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.4f));
  EXPECT_EQ(joystick->Direction(), glm::vec2(0, 0));
}

TEST_F(Routing, LosingFocusLetsGoWithoutClicking) {
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50));
  Send(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
  Send(Finger(SDL_FINGERMOTION, 3, 0.6f, 0.5f));
  // Two pointers are held at this point, the mouse on the button and finger 3 on the joystick, and
  // both must be dropped. The mouse button coming up afterwards then finds no press to finish.
  router.ReleaseAll();
  Send(Mouse(SDL_MOUSEBUTTONUP, 50, 50));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(joystick->Direction(), glm::vec2(0, 0));
}

TEST_F(Routing, EscapeAndBackspaceAreTheBackKey) {
  auto& back = scene.Service<engine::BackKey>();
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  Send(key);
  scene.Step(0.016f);
  EXPECT_TRUE(back.WentDownThisFrame());
  // One more frame takes the Escape press out of the way, so the check below sees only what the
  // repeated key does.
  scene.Step(0.016f);
  key.key.keysym.sym = SDLK_BACKSPACE;
  key.key.repeat = 1;  // held down: not a new press
  Send(key);
  scene.Step(0.016f);
  EXPECT_FALSE(back.WentDownThisFrame());
}

TEST_F(Routing, TabSelectsAWidgetAndEnterOrSpaceClicksIt) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_TAB;
  Send(key);
  EXPECT_NE(scene.Service<engine::UiEventSystem>().Selected(), nullptr);
  // The scene has a single button, so Tab can only have chosen that one. The selection must
  // outlast the first click for the second key to count as well.
  for (const SDL_Keycode submit : {SDLK_RETURN, SDLK_SPACE}) {
    key.key.keysym.sym = submit;
    Send(key);
  }
  EXPECT_EQ(clicks, 2);
}

TEST_F(Routing, MovementKeysMakeTheAxis) {
  // Laid out like the array of SDL_GetKeyboardState: one byte for each scancode, nonzero while the
  // key is held.
  Uint8 keys[SDL_NUM_SCANCODES] = {};
  keys[SDL_SCANCODE_W] = 1;
  keys[SDL_SCANCODE_D] = 1;
  router.Update(keys, true);
  // Up and right make (1, 1), which is scaled to length 1: 1 / sqrt(2) = 0.7071. Without that a
  // diagonal would be a longer push than a straight one.
  EXPECT_NEAR(joystick->Direction().x, 0.70710677f, 1e-5f);
  EXPECT_NEAR(joystick->Direction().y, 0.70710677f, 1e-5f);
  router.Update(keys, false);  // the overlay has the keyboard
  // W and D are still down in keys, so the zero comes from the flag alone.
  EXPECT_EQ(joystick->Direction(), glm::vec2(0, 0));
}

struct KeyCase {
  bool up, down, left, right;
  glm::vec2 expected;
};

TEST(MovementKeys, GiveUnitDirections) {
  const float d = 0.70710677f;
  // Opposite keys cancel before the length is made 1: up, down and left together leave (-1, 0).
  // When nothing is left the result is (0, 0), so the scaling must not divide by a zero length.
  const KeyCase cases[] = {
      {false, false, false, false, {0, 0}}, {true, false, false, false, {0, 1}},
      {false, true, false, false, {0, -1}}, {false, false, true, false, {-1, 0}},
      {true, false, false, true, {d, d}},   {true, true, false, false, {0, 0}},
      {true, true, true, false, {-1, 0}}};
  for (const KeyCase& c : cases) {
    const glm::vec2 got = InputRouter::KeyDirection(c.up, c.down, c.left, c.right);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
  }
}

struct StickCase {
  int16_t x, y;
  glm::vec2 expected;
};

TEST(GamepadStick, HasARadialDeadZoneAndFlipsYUp) {
  // The dead zone goes by the length of the push, not by each axis: (5000, 5000) is about 7071
  // long, or 0.22 of the full 32767. The negative end reaches one further, to -32768, and must
  // still read as -1.
  const StickCase cases[] = {{0, 0, {0, 0}},
                             {5000, 5000, {0, 0}},  // inside the dead zone
                             {32767, 0, {1, 0}},
                             {0, -32767, {0, 1}},  // pushed up reads +y
                             {-32768, 0, {-1, 0}}};
  for (const StickCase& c : cases) {
    const glm::vec2 got = Gamepads::StickDirection(c.x, c.y, Gamepads::kDeadZone);
    EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.x << "," << c.y;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.x << "," << c.y;
  }
  // Just outside the dead zone the direction starts near zero, not with a jump.
  const glm::vec2 edge =
      Gamepads::StickDirection(static_cast<int16_t>(32767 * 0.25f), 0, Gamepads::kDeadZone);
  // A quarter of the full push would read as 0.25 if the value were passed on as it is. Staying
  // under 0.1 means the range is stretched to begin at the edge of the dead zone.
  EXPECT_LT(edge.x, 0.1f);
  EXPECT_GT(edge.x, 0.0f);
}

}  // namespace

#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>

union SDL_Event;
class Gamepads;

namespace engine {
class BackKey;
class JoystickInput;
class Scene;
class UiEventSystem;
}  // namespace engine

// Turns SDL's input into the scene's: a press (mouse button or finger) goes to the UI first and,
// when no widget or blocking element is under it, to the joysticks, which then get its drags and
// its release; WASD, the arrow keys and the gamepad's left stick make the joystick axis; the
// gamepad's d-pad and A button work the UI, and so do Tab (Shift+Tab back) and Enter or Space on
// the keyboard; Escape, Backspace and the gamepad's B and Back buttons are the back key.
class InputRouter {
 public:
  static constexpr int kMousePointer = 0;

  explicit InputRouter(Gamepads& pads) : pads_(pads) {}

  void Attach(engine::Scene& scene);
  // True when the event was input for the game. `mouseFree` and `keyboardFree` are false while
  // the developer overlay has the mouse or the keyboard.
  bool Handle(const SDL_Event& event, glm::vec2 windowSize, bool mouseFree, bool keyboardFree);
  // Once a frame, before the scene steps: the key or stick direction into the joysticks.
  void Update(const uint8_t* keyboard, bool keyboardFree);
  // Ends every press without a click and zeroes the axis (the window lost focus).
  void ReleaseAll();

  // The movement keys' direction (x right, y up), of length 1 or 0.
  static glm::vec2 KeyDirection(bool up, bool down, bool left, bool right);

 private:
  enum class Owner : uint8_t { None, Ui, Joystick };
  static constexpr int kPointers = 10;

  void Down(int pointer, glm::vec2 at);
  void Move(int pointer, glm::vec2 at);
  void Up(int pointer, glm::vec2 at);
  int FingerSlot(int64_t finger, bool claim);
  bool HandleButton(const SDL_Event& event);
  bool HandleKey(const SDL_Event& event);

  Gamepads& pads_;
  engine::UiEventSystem* ui_ = nullptr;
  engine::JoystickInput* joysticks_ = nullptr;
  engine::BackKey* back_ = nullptr;
  std::array<Owner, kPointers> owners_{};
  std::array<int64_t, kPointers> fingers_{};
  std::array<bool, kPointers> fingerUsed_{};
};

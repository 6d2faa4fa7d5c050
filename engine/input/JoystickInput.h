#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class Joystick;
class Scene;

// Where the program's input reaches the scene's joysticks, one per scene
// (Scene::Service<JoystickInput>()). The desktop client sends mouse and touch pointers here and,
// every frame, the direction of the movement keys or the gamepad stick; the headless runner sends
// its scripted input the same way.
//
// Pointers: screen pixels, y growing downward; `pointer` names a finger (the mouse is one
// pointer). A pointer that comes down is offered to the enabled joysticks, the one enabled last
// first; the one that takes it gets its moves and its release. The axis goes to every joystick.
class JoystickInput {
 public:
  explicit JoystickInput(Scene& scene);

  // True when a joystick took the pointer.
  bool PointerDown(int pointer, const glm::vec2& position);
  void PointerMove(int pointer, const glm::vec2& position);
  void PointerUp(int pointer, const glm::vec2& position);
  // The key/stick direction (x right, y up), length up to 1. Send it every frame.
  void SetAxis(const glm::vec2& axis);
  const glm::vec2& Axis() const { return axis_; }

  // Called by Joystick when it is enabled and disabled.
  void Register(Joystick* joystick);
  void Unregister(Joystick* joystick);
  size_t JoystickCount() const { return joysticks_.size(); }

 private:
  std::vector<Joystick*> joysticks_;
  std::vector<Joystick*> scratch_;
  glm::vec2 axis_{0, 0};
};

}  // namespace engine

/*
 * Passes pointer and axis input on to the registered joysticks. The list is kept in registration
 * order, which decides who is offered a new pointer first; moves and releases go to all of them,
 * and each joystick ignores pointers it does not hold.
 */
#include "engine/input/JoystickInput.h"

#include <algorithm>

#include "engine/input/Joystick.h"

namespace engine {

JoystickInput::JoystickInput(Scene& /*scene*/) {}

bool JoystickInput::PointerDown(int pointer, const glm::vec2& position) {
  for (auto it = joysticks_.rbegin(); it != joysticks_.rend(); ++it) {
    if ((*it)->PointerDown(pointer, position)) {
      return true;
    }
  }
  return false;
}

void JoystickInput::PointerMove(int pointer, const glm::vec2& position) {
  for (Joystick* joystick : joysticks_) {
    joystick->PointerMove(pointer, position);
  }
}

void JoystickInput::PointerUp(int pointer, const glm::vec2& position) {
  // A joystick's release may raise a channel whose handlers disable joysticks: walk a copy.
  scratch_.assign(joysticks_.begin(), joysticks_.end());
  for (Joystick* joystick : scratch_) {
    // A joystick unregistered by an earlier release is skipped. Only its address is compared, so
    // it is not touched if it is already gone.
    if (std::find(joysticks_.begin(), joysticks_.end(), joystick) != joysticks_.end()) {
      joystick->PointerUp(pointer, position);
    }
  }
}

void JoystickInput::SetAxis(const glm::vec2& axis) {
  // Kept as well as sent, because a joystick enabled later reads it through Axis().
  axis_ = axis;
  for (Joystick* joystick : joysticks_) {
    joystick->SetAxis(axis);
  }
}

void JoystickInput::Register(Joystick* joystick) {
  if (std::find(joysticks_.begin(), joysticks_.end(), joystick) == joysticks_.end()) {
    joysticks_.push_back(joystick);
  }
}

void JoystickInput::Unregister(Joystick* joystick) {
  // Removal preserves the order of the rest, which PointerDown relies on; an unknown joystick
  // changes nothing.
  joysticks_.erase(std::remove(joysticks_.begin(), joysticks_.end(), joystick), joysticks_.end());
}

}  // namespace engine

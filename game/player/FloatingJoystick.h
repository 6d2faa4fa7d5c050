#pragma once

#include "engine/core/Channel.h"
#include "engine/input/Joystick.h"

namespace PlayerCode {

// The on-screen joystick the hero is steered with. It shows itself where the finger touches down
// and hides when the finger lifts. At every period and tutorial start it lets go (Release), so the
// hero stops; a finger still down takes it up again with its next drag.
class FloatingJoystick : public engine::Joystick {
 public:
  // The finger lifted. Nothing listens to it.
  static inline engine::Channel<> PointerUpAction;

  // The input becomes (0, 0) and the handle returns to the centre.
  void Release() { ResetInput(); }
  void StartPeriodReaction() { Release(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const glm::vec2& position) override;
  void OnPointerUp() override;
};

}  // namespace PlayerCode

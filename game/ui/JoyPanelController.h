#pragma once

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"

namespace UserInterface {

// Shows and hides the on-screen joystick with the HUD.
class JoyPanelController : public engine::Component {
 public:
  // true: show the joystick, false: hide it.
  static inline engine::Channel<bool> SwitchJoy;
};

}  // namespace UserInterface

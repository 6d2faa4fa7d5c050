#pragma once

#include "engine/input/Joystick.h"

// The test scene's floating joystick: it shows itself where a press starts and hides when the
// press ends.
class DemoJoystick : public engine::Joystick {
 protected:
  void Awake() override { SetBackgroundVisible(false); }
  void OnPointerDown(const glm::vec2& position) override {
    backgroundCenter = position;
    SetBackgroundVisible(true);
  }
  void OnPointerUp() override { SetBackgroundVisible(false); }
};

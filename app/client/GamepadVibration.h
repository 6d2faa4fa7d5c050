#pragma once

#include "engine/platform/Vibration.h"

class Gamepads;

// Vibration on a desktop: a rumble of the active gamepad, when there is one that can rumble.
class GamepadVibration : public engine::Vibration {
 public:
  explicit GamepadVibration(Gamepads& pads) : pads_(pads) {}

  bool HasVibrator() const override;
  void Vibrate(int64_t milliseconds) override;
  void Cancel() override;

 private:
  Gamepads& pads_;
};

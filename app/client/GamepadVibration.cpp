/*
 * Forwards each request to Gamepads, which applies it to the pad active at that moment.
 */
#include "app/client/GamepadVibration.h"

#include "app/client/Gamepads.h"

bool GamepadVibration::HasVibrator() const {
  return pads_.CanRumble();
}

void GamepadVibration::Vibrate(int64_t milliseconds) {
  pads_.Rumble(milliseconds);
}

void GamepadVibration::Cancel() {
  pads_.StopRumble();
}

/*
 * Passes calls on to the registered service, if there is one. A pulse also needs the switch on and
 * a length above zero.
 */
#include "game/effects/VibrationController.h"

#include "engine/platform/Vibration.h"

namespace Effects {

bool VibrationController::HasVibrator() {
  return vibrator_ != nullptr && vibrator_->HasVibrator();
}

void VibrationController::Vibrate(int64_t milliseconds) {
  if (CanVibration && vibrator_ != nullptr && milliseconds > 0) {
    vibrator_->Vibrate(milliseconds);
  }
}

void VibrationController::Cancel() {
  if (vibrator_ != nullptr) {
    vibrator_->Cancel();
  }
}

}  // namespace Effects

#pragma once

namespace Effects {

// The phone's vibration. Only the player's switch is here so far; the pulses themselves go
// through the platform's vibration service.
class VibrationController {
 public:
  // The player's vibration setting; no pulse is sent while it is false.
  static inline bool CanVibration = true;
};

}  // namespace Effects

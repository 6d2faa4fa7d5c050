#pragma once

#include <cstdint>

namespace engine {
class Vibration;
}

namespace Effects {

// Short pulses of the device's vibration, through the platform's vibration service: the phone's
// vibrator, a gamepad's rumble on the desktop. The scene names the service when it is built
// (VibrationLink); without one, or with the player's switch off, nothing is sent.
class VibrationController {
 public:
  // The pulse every booking the player feels is confirmed with.
  static constexpr int64_t kBookingPulseMs = 30;

  // The player's vibration setting; no pulse is sent while it is false.
  static inline bool CanVibration = true;

  static void Use(engine::Vibration* service) { vibrator_ = service; }
  static engine::Vibration* Service() { return vibrator_; }

  static bool HasVibrator();
  static void Vibrate(int64_t milliseconds);
  // Stops a pulse under way, whatever the switch says.
  static void Cancel();

 private:
  static inline engine::Vibration* vibrator_ = nullptr;
};

}  // namespace Effects

#pragma once

#include <cstdint>

namespace engine {

// Makes the device vibrate: the phone's vibrator, a gamepad's rumble on a desktop.
class Vibration {
 public:
  virtual ~Vibration() = default;

  virtual bool HasVibrator() const = 0;
  // A pulse of this many milliseconds (the game asks for 30).
  virtual void Vibrate(int64_t milliseconds) = 0;
  virtual void Cancel() = 0;
};

}  // namespace engine

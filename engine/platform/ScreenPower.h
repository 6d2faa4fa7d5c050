#pragma once

namespace engine {

// Whether the screen may dim and sleep while the game runs.
class ScreenPower {
 public:
  virtual ~ScreenPower() = default;
  virtual void KeepScreenOn(bool on) = 0;
};

}  // namespace engine

#pragma once

#include <chrono>

// Keeps the frame rate at a target when vsync is off or does not hold the swap (some drivers and
// virtual displays return at once): sleeps away what is left of each frame's period.
class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FrameLimiter(double framesPerSecond = 60) { SetRate(framesPerSecond); }

  void SetRate(double framesPerSecond);
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Enabled() const { return enabled_; }
  // Call once a frame, after presenting it: sleeps while enabled. With vsync on, a run of frames
  // much shorter than the period turns the limiter on.
  void EndFrame(bool vsyncOn);
  // How long to sleep after a frame that took `frame` (the pure rule, for tests).
  static Clock::duration Remaining(Clock::duration period, Clock::duration frame);

 private:
  Clock::duration period_{};
  Clock::time_point last_ = Clock::now();
  int fastFrames_ = 0;
  bool enabled_ = false;
};

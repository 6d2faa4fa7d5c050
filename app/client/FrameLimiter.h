#pragma once

#include <chrono>

#include "app/client/FrameClock.h"

// Keeps the frame rate at a target when vsync is off or does not hold the swap (some drivers and
// virtual displays return at once): sleeps away what is left of each frame's period.
class FrameLimiter {
 public:
  using Clock = FrameClock::Clock;

  // `clock` must outlive the limiter.
  explicit FrameLimiter(double framesPerSecond = 60, FrameClock& clock = FrameClock::Steady())
      : clock_(clock), last_(clock.Now()) {
    SetRate(framesPerSecond);
  }

  void SetRate(double framesPerSecond);
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Enabled() const { return enabled_; }
  // Call once a frame, after presenting it: sleeps while enabled. With vsync on, a run of twenty
  // frames each shorter than a third of the period turns the limiter on (vsync is not holding the
  // swap); it stays on.
  void EndFrame(bool vsyncOn);
  // How long to sleep after a frame that took `frame` (the pure rule, for tests).
  static Clock::duration Remaining(Clock::duration period, Clock::duration frame);

 private:
  FrameClock& clock_;
  Clock::duration period_{};
  Clock::time_point last_;
  int fastFrames_ = 0;
  bool enabled_ = false;
};

#pragma once

#include <chrono>

// The time the frame limiter reads and the sleep it takes: the steady clock and the thread's
// sleep in the client, a clock moved by hand in tests.
class FrameClock {
 public:
  using Clock = std::chrono::steady_clock;

  virtual ~FrameClock() = default;
  virtual Clock::time_point Now() = 0;
  virtual void SleepFor(Clock::duration duration) = 0;

  // The real one: std::chrono::steady_clock and std::this_thread::sleep_for.
  static FrameClock& Steady();
};

/*
 * Implements the frame clock with the steady clock and the thread's sleep.
 */
#include "app/client/FrameClock.h"

#include <thread>

namespace {

class SteadyFrameClock final : public FrameClock {
 public:
  Clock::time_point Now() override { return Clock::now(); }
  void SleepFor(Clock::duration duration) override { std::this_thread::sleep_for(duration); }
};

}  // namespace

FrameClock& FrameClock::Steady() {
  // Built at first use and shared by all callers.
  static SteadyFrameClock clock;
  return clock;
}

#include "app/client/FrameLimiter.h"

#include <algorithm>

void FrameLimiter::SetRate(double framesPerSecond) {
  const double fps = std::clamp(framesPerSecond, 10.0, 1000.0);
  period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

FrameLimiter::Clock::duration FrameLimiter::Remaining(Clock::duration period,
                                                      Clock::duration frame) {
  return frame >= period ? Clock::duration::zero() : period - frame;
}

void FrameLimiter::EndFrame(bool vsyncOn) {
  const Clock::time_point now = clock_.Now();
  const Clock::duration frame = now - last_;
  if (vsyncOn && !enabled_) {
    // Vsync that holds takes most of a period per frame; twenty frames in a row at under a
    // third of one mean it does not.
    fastFrames_ = frame < period_ / 3 ? fastFrames_ + 1 : 0;
    enabled_ = fastFrames_ >= 20;
  }
  if (enabled_) {
    const Clock::duration wait = Remaining(period_, frame);
    if (wait > Clock::duration::zero()) {
      clock_.SleepFor(wait);
    }
  }
  last_ = clock_.Now();
}

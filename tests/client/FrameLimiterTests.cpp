#include <gtest/gtest.h>

#include "app/client/FrameLimiter.h"

namespace {

using std::chrono::milliseconds;

TEST(FrameLimiterRule, SleepsWhatIsLeftOfThePeriodOnly) {
  EXPECT_EQ(FrameLimiter::Remaining(milliseconds(16), milliseconds(4)), milliseconds(12));
  EXPECT_EQ(FrameLimiter::Remaining(milliseconds(16), milliseconds(16)), milliseconds(0));
  EXPECT_EQ(FrameLimiter::Remaining(milliseconds(16), milliseconds(40)),
            milliseconds(0));  // a slow frame
}

TEST(FrameLimiterRule, TurnsOnWhenVsyncDoesNotHoldTheSwap) {
  FrameLimiter limiter(1000);  // a 1 ms period keeps the test quick
  for (int i = 0; i < 30 && !limiter.Enabled(); ++i) {
    limiter.EndFrame(true);  // frames take no time at all: vsync is not waiting
  }
  EXPECT_TRUE(limiter.Enabled());
}

}  // namespace

#include <gtest/gtest.h>

#include <vector>

#include "app/client/FrameClock.h"
#include "app/client/FrameLimiter.h"

namespace {

using std::chrono::duration_cast;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using Duration = FrameClock::Clock::duration;

// Time moved by hand: a frame's work advances it, a sleep advances it by what was asked.
class ManualClock : public FrameClock {
 public:
  Clock::time_point Now() override { return now; }
  void SleepFor(Clock::duration duration) override {
    sleeps.push_back(duration);
    now += duration;
  }
  void Work(Clock::duration duration) { now += duration; }

  Clock::time_point now{};
  std::vector<Clock::duration> sleeps;
};

// One frame that took `work`, presented with vsync on or off.
void Frame(FrameLimiter& limiter, ManualClock& clock, Duration work, bool vsyncOn) {
  clock.Work(work);
  limiter.EndFrame(vsyncOn);
}

const Duration kPeriod60 = duration_cast<Duration>(std::chrono::duration<double>(1.0 / 60));

TEST(FrameLimiterRule, SleepsWhatIsLeftOfThePeriodOnly) {
  EXPECT_EQ(FrameLimiter::Remaining(milliseconds(16), milliseconds(4)), milliseconds(12));
  EXPECT_EQ(FrameLimiter::Remaining(milliseconds(16), milliseconds(16)), milliseconds(0));
  EXPECT_EQ(FrameLimiter::Remaining(milliseconds(16), milliseconds(40)),
            milliseconds(0));  // a slow frame
}

// Vsync that does not hold the swap: twenty frames in a row under a third of the period turn the
// limiter on, and that frame already sleeps the rest of its period.
TEST(FrameLimiterRule, TwentyFastFramesInARowTurnItOn) {
  ManualClock clock;
  FrameLimiter limiter(60, clock);
  for (int i = 0; i < 19; ++i) {
    Frame(limiter, clock, milliseconds(1), true);
  }
  EXPECT_FALSE(limiter.Enabled());
  EXPECT_TRUE(clock.sleeps.empty());
  Frame(limiter, clock, milliseconds(1), true);
  EXPECT_TRUE(limiter.Enabled());
  ASSERT_EQ(clock.sleeps.size(), 1u);
  EXPECT_EQ(clock.sleeps[0], kPeriod60 - milliseconds(1));
}

// A frame of a third of the period or more is one vsync waited for: the run starts again.
TEST(FrameLimiterRule, AFrameThatWaitedForVsyncStartsTheRunAgain) {
  ManualClock clock;
  FrameLimiter limiter(60, clock);
  for (int i = 0; i < 19; ++i) {
    Frame(limiter, clock, milliseconds(1), true);
  }
  Frame(limiter, clock, kPeriod60 / 3, true);
  for (int i = 0; i < 19; ++i) {
    Frame(limiter, clock, milliseconds(1), true);
  }
  EXPECT_FALSE(limiter.Enabled());
  Frame(limiter, clock, milliseconds(1), true);
  EXPECT_TRUE(limiter.Enabled());
}

// Once on, each frame is topped up to the period: the frame's time counts from the end of the
// previous sleep, and a frame longer than the period does not sleep at all.
TEST(FrameLimiterRule, OnItTopsEachFrameUpToThePeriod) {
  ManualClock clock;
  FrameLimiter limiter(100, clock);
  limiter.SetEnabled(true);
  Frame(limiter, clock, milliseconds(4), false);
  Frame(limiter, clock, milliseconds(7), false);
  Frame(limiter, clock, milliseconds(25), false);  // slow
  Frame(limiter, clock, milliseconds(10), false);  // exactly the period
  Frame(limiter, clock, microseconds(9500), false);
  const std::vector<Duration> expected{milliseconds(6), milliseconds(3), microseconds(500)};
  EXPECT_EQ(clock.sleeps, expected);
}

// Without vsync nothing turns it on by itself, however fast the frames.
TEST(FrameLimiterRule, WithoutVsyncItStaysAsSet) {
  ManualClock clock;
  FrameLimiter limiter(60, clock);
  for (int i = 0; i < 100; ++i) {
    Frame(limiter, clock, milliseconds(1), false);
  }
  EXPECT_FALSE(limiter.Enabled());
  EXPECT_TRUE(clock.sleeps.empty());
}

// The rate is held to 10..1000 frames a second.
TEST(FrameLimiterRule, TheRateIsClamped) {
  struct Case {
    double fps;
    Duration sleep;  // after a frame of no time at all
  };
  for (const Case& c :
       {Case{5, milliseconds(100)}, Case{2000, milliseconds(1)}, Case{50, milliseconds(20)}}) {
    ManualClock clock;
    FrameLimiter limiter(c.fps, clock);
    limiter.SetEnabled(true);
    limiter.EndFrame(false);
    ASSERT_EQ(clock.sleeps.size(), 1u) << c.fps;
    EXPECT_EQ(clock.sleeps[0], c.sleep) << c.fps;
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <ratio>

#include "game/core/JsonDateTime.h"

namespace {

using Common::JsonDateTime;
using namespace std::chrono;

TEST(JsonDateTimeTest, CountsFileTimeTicksSince1601InUtc) {
  struct Case {
    sys_seconds time;
    int64_t ticks;
  };
  const Case cases[] = {
      {sys_days{1970y / 1 / 1}, 116444736000000000LL},
      {sys_days{2024y / 1 / 1}, 133485408000000000LL},
      {sys_days{2024y / 2 / 29} + 12h + 30min + 15s, 133536834150000000LL},
  };
  for (const Case& c : cases) {
    const JsonDateTime date = system_clock::time_point(c.time);
    EXPECT_EQ(date.value, c.ticks);
    EXPECT_EQ(time_point_cast<seconds>(static_cast<system_clock::time_point>(date)), c.time);
  }
}

// The system clock of libc++ (the browser build's) counts microseconds: a tick of 100 ns cannot be
// carried there, so this runs where the clock counts nanoseconds (libstdc++).
#ifndef _LIBCPP_VERSION
TEST(JsonDateTimeTest, KeepsTheTickResolutionBothWays) {
  const auto time =
      system_clock::time_point(sys_days{2031y / 7 / 9}) + microseconds(123456) + nanoseconds(700);
  const JsonDateTime date = time;
  EXPECT_EQ(date.value % 10000000, 1234567);
  EXPECT_EQ(date.ToTimePoint(), time);
}
#endif

TEST(JsonDateTimeTest, ExtremeValuesSaturateInsteadOfOverflowing) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  EXPECT_EQ(JsonDateTime(kMin).ToTimePoint(), system_clock::time_point::min());
  if constexpr (std::ratio_equal_v<system_clock::period, std::nano>) {
    // A clock that counts nanoseconds reaches neither the ticks' end nor back to 1601: both
    // saturate ("never" too). One that counts microseconds (libc++'s) holds both.
    EXPECT_EQ(JsonDateTime(kMax).ToTimePoint(), system_clock::time_point::max());
    EXPECT_EQ(JsonDateTime(0).ToTimePoint(), system_clock::time_point::min());
  }
  EXPECT_EQ(JsonDateTime(kMax).TicksSince(JsonDateTime(-5)), kMax);
  EXPECT_EQ(JsonDateTime(kMin).TicksSince(JsonDateTime(5)), kMin);
  EXPECT_EQ(JsonDateTime(30).TicksSince(JsonDateTime(10)), 20);
  const JsonDateTime farFuture = system_clock::time_point::max();
  EXPECT_GT(farFuture.value, 0);
}

// The system clock counts nanoseconds with libstdc++ and microseconds with libc++ (as on phones);
// each resolution converts dates both ways, and saturates only what it cannot hold: a finer clock
// than ticks cannot hold the farthest ticks, ticks cannot hold the farthest time of a coarser one.
template <class Duration>
void ExpectConversionsOn() {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  const int64_t newYear2024 = 133485408000000000LL;
  const Duration sinceUnix = duration_cast<Duration>(sys_days{2024y / 1 / 1}.time_since_epoch());
  EXPECT_EQ(JsonDateTime(newYear2024).SinceUnixEpoch<Duration>(), sinceUnix);
  EXPECT_EQ(JsonDateTime::FromUnixEpoch(sinceUnix).value, newYear2024);
  if constexpr (std::ratio_less_v<typename Duration::period, JsonDateTime::Ticks::period>) {
    EXPECT_EQ(JsonDateTime(kMax).SinceUnixEpoch<Duration>(), Duration::max());
    EXPECT_EQ(JsonDateTime(kMin).SinceUnixEpoch<Duration>(), Duration::min());
    EXPECT_EQ(JsonDateTime::FromUnixEpoch(Duration::max()).value,
              duration_cast<JsonDateTime::Ticks>(Duration::max()).count() +
                  JsonDateTime::kUnixEpochTicks);
  } else {
    const JsonDateTime::Ticks farthest(kMax - JsonDateTime::kUnixEpochTicks);
    EXPECT_EQ(JsonDateTime(kMax).SinceUnixEpoch<Duration>(), duration_cast<Duration>(farthest));
    EXPECT_EQ(JsonDateTime(0).SinceUnixEpoch<Duration>(), -seconds(11644473600LL));
    EXPECT_EQ(JsonDateTime::FromUnixEpoch(Duration::max()).value, kMax);
    EXPECT_EQ(JsonDateTime::FromUnixEpoch(Duration::min()).value, kMin);
  }
}

TEST(JsonDateTimeTest, ConvertsOnClocksOfEitherResolution) {
  {
    SCOPED_TRACE("nanoseconds");
    ExpectConversionsOn<nanoseconds>();
  }
  {
    SCOPED_TRACE("microseconds");
    ExpectConversionsOn<microseconds>();
  }
  {
    SCOPED_TRACE("seconds");
    ExpectConversionsOn<duration<int64_t>>();
  }
}

}  // namespace

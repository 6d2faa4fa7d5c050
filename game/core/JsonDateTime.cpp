/*
 * Converts between system-clock time points and 100-nanosecond ticks counted from 1601. Both
 * directions go through ticks since 1970, shifted by kUnixEpochTicks, and arithmetic that would
 * overflow stops at the nearest end.
 */
#include "game/core/JsonDateTime.h"

#include <limits>

namespace Common {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, JsonDateTime::kTicksPerSecond>>;
using Clock = std::chrono::system_clock;

// Adds with saturation at the ends of int64_t.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    // A sum overflows only when both operands share a sign, so the sign of b tells which end was
    // passed.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return sum;
}

int64_t SaturatingSub(int64_t a, int64_t b) {
  int64_t difference = 0;
  if (__builtin_sub_overflow(a, b, &difference)) {
    // Overflow needs opposite signs here, so a negative b means the top end.
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return difference;
}

}  // namespace

JsonDateTime::JsonDateTime(TimePoint time) {
  const int64_t sinceUnix = std::chrono::duration_cast<Ticks>(time.time_since_epoch()).count();
  value = SaturatingAdd(sinceUnix, kUnixEpochTicks);
}

JsonDateTime::operator TimePoint() const {
  return ToTimePoint();
}

JsonDateTime::TimePoint JsonDateTime::ToTimePoint() const {
  const int64_t sinceUnix = SaturatingSub(value, kUnixEpochTicks);
  // The clock may count finer than ticks; keep the conversion inside its range.
  const auto limit = std::chrono::duration_cast<Ticks>(Clock::duration::max()).count();
  if (sinceUnix >= limit) {
    return TimePoint::max();
  }
  // With a nanosecond clock the limit is 92233720368547758, so a value of 0, at
  // -116444736000000000 ticks, comes back as TimePoint::min().
  if (sinceUnix <= -limit) {
    return TimePoint::min();
  }
  return TimePoint(std::chrono::duration_cast<Clock::duration>(Ticks(sinceUnix)));
}

int64_t JsonDateTime::TicksSince(const JsonDateTime& earlier) const {
  return SaturatingSub(value, earlier.value);
}

}  // namespace Common

#pragma once

#include <chrono>
#include <cstdint>

namespace Common {

// A point in time as stored in the save game: the count of 100-nanosecond ticks since
// 1601-01-01 00:00 UTC (the Windows file-time scale). A value of 0 means "never".
// Converts implicitly to and from a system-clock time point (which is UTC).
class JsonDateTime {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  // Ticks between 1601-01-01 and 1970-01-01.
  static constexpr int64_t kUnixEpochTicks = 116444736000000000LL;
  static constexpr int64_t kTicksPerSecond = 10000000LL;

  JsonDateTime() = default;
  explicit JsonDateTime(int64_t ticks) : value(ticks) {}
  JsonDateTime(TimePoint time);  // NOLINT(google-explicit-constructor): converts like a date

  // The time point of this value. Values beyond the clock's range saturate at its ends.
  operator TimePoint() const;  // NOLINT(google-explicit-constructor)
  TimePoint ToTimePoint() const;

  // Ticks from `earlier` to this point, saturating instead of overflowing.
  int64_t TicksSince(const JsonDateTime& earlier) const;

  bool operator==(const JsonDateTime&) const = default;

  int64_t value = 0;
};

}  // namespace Common

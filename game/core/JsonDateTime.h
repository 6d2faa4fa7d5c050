#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <ratio>
#include <type_traits>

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
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;

  JsonDateTime() = default;
  explicit JsonDateTime(int64_t ticks) : value(ticks) {}
  JsonDateTime(TimePoint time);  // NOLINT(google-explicit-constructor): converts like a date

  // The time point of this value. Values beyond the clock's range saturate at its ends.
  operator TimePoint() const;  // NOLINT(google-explicit-constructor)
  TimePoint ToTimePoint() const;

  // Ticks from `earlier` to this point, saturating instead of overflowing.
  int64_t TicksSince(const JsonDateTime& earlier) const;

  // The time since 1970 of this value on a clock that counts in `Duration`, and the value of
  // such a time: the system clock counts nanoseconds with libstdc++ and microseconds with libc++.
  // Both saturate at the ends of the range they convert to.
  template <class Duration>
  Duration SinceUnixEpoch() const;
  template <class Duration>
  static JsonDateTime FromUnixEpoch(Duration sinceUnixEpoch);

  bool operator==(const JsonDateTime&) const = default;

  int64_t value = 0;

 private:
  template <class To, class From>
  static To SaturatingCast(From from);
  static int64_t SaturatingAdd(int64_t a, int64_t b);
  static int64_t SaturatingSub(int64_t a, int64_t b);
};

// A cast that multiplies by Factor::num and divides by Factor::den: only counts up to
// max / num survive the multiplication, the rest saturate.
template <class To, class From>
To JsonDateTime::SaturatingCast(From from) {
  using Factor = std::ratio_divide<typename From::period, typename To::period>;
  static_assert(std::is_same_v<typename From::rep, int64_t> &&
                std::is_same_v<typename To::rep, int64_t>);
  constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / Factor::num;
  if (from.count() > kLimit) {
    return To::max();
  }
  if (from.count() < -kLimit) {
    return To::min();
  }
  return std::chrono::duration_cast<To>(from);
}

template <class Duration>
Duration JsonDateTime::SinceUnixEpoch() const {
  return SaturatingCast<Duration>(Ticks(SaturatingSub(value, kUnixEpochTicks)));
}

template <class Duration>
JsonDateTime JsonDateTime::FromUnixEpoch(Duration sinceUnixEpoch) {
  const Ticks ticks = SaturatingCast<Ticks>(sinceUnixEpoch);
  if (ticks == Ticks::min() || ticks == Ticks::max()) {
    return JsonDateTime(ticks.count());  // beyond an end already: the epoch cannot bring it back
  }
  return JsonDateTime(SaturatingAdd(ticks.count(), kUnixEpochTicks));
}

}  // namespace Common

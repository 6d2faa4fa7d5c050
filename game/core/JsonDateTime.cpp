/*
 * Converts between the stored tick count and the system clock, and holds the saturating arithmetic
 * that the header's templates build on.
 */
#include "game/core/JsonDateTime.h"

namespace Common {

// Adds with saturation at the ends of int64_t.
int64_t JsonDateTime::SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    // A sum overflows only when both operands have the same sign, so the sign of b tells which end
    // was passed.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return sum;
}

int64_t JsonDateTime::SaturatingSub(int64_t a, int64_t b) {
  int64_t difference = 0;
  if (__builtin_sub_overflow(a, b, &difference)) {
    // Subtracting a negative can only overflow upwards.
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return difference;
}

JsonDateTime::JsonDateTime(TimePoint time) : value(FromUnixEpoch(time.time_since_epoch()).value) {}

JsonDateTime::operator TimePoint() const {
  return ToTimePoint();
}

JsonDateTime::TimePoint JsonDateTime::ToTimePoint() const {
  return TimePoint(SinceUnixEpoch<TimePoint::duration>());
}

int64_t JsonDateTime::TicksSince(const JsonDateTime& earlier) const {
  return SaturatingSub(value, earlier.value);
}

}  // namespace Common

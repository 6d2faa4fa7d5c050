#include "game/enemy/EnemyUnit.h"

#include <cmath>
#include <limits>

namespace Enemy {

int EnemyUnit::ScaleByDays(int baseValue, float days) {
  const float share = days * 0.1f;
  const float extra = share * static_cast<float>(baseValue);
  // Beyond the int range (or NaN) the strength holds at the largest int.
  constexpr float kIntLimit = 2147483648.0f;
  if (!(std::fabs(extra) < kIntLimit)) {
    return std::numeric_limits<int>::max();
  }
  const long long total = static_cast<long long>(baseValue) + static_cast<int>(extra);
  if (total > std::numeric_limits<int>::max()) {
    return std::numeric_limits<int>::max();
  }
  if (total < std::numeric_limits<int>::min()) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(total);
}

}  // namespace Enemy

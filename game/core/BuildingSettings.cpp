#include "game/core/BuildingSettings.h"

#include <cmath>
#include <limits>

namespace Common {

int UpgradePrice(int basePrice, float factor, int level) {
  const float price = std::pow(static_cast<float>(level), factor) * static_cast<float>(basePrice);
  // 2^31 is exactly representable; anything at or above it (or NaN) does not fit an int.
  constexpr float kIntLimit = 2147483648.0f;
  if (std::isnan(price)) {
    return 0;
  }
  if (price >= kIntLimit) {
    return std::numeric_limits<int>::max();
  }
  if (price <= -kIntLimit) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(price);
}

int BuildingSettings::UpgradePrice(int level) const {
  return Common::UpgradePrice(BaseUpgradePrice, UpgradeFactor, level);
}

bool BuildingSettings::CastleAllowsUpgrade(int level, int castleLevel) const {
  return static_cast<long long>(castleLevel) >= static_cast<long long>(level) + CastleDependency;
}

}  // namespace Common

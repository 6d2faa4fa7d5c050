/*
 * Works out from a factory's level its capacity, workmen, upgrade price and castle condition,
 * keeping no state.
 */
#include "game/production/FactorySettings.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/core/BuildingSettings.h"

namespace Factory {

int FactorySettings::Capacity(int level) const {
  // Computed in 64 bits so that a huge level is clamped and does not overflow. With the defaults,
  // level 2 gives 10 + 15 * 2 = 40.
  const int64_t capacity =
      static_cast<int64_t>(BaseCapacity) + static_cast<int64_t>(AdditionalCapacity) * level;
  return static_cast<int>(std::clamp<int64_t>(capacity, 0, kMaxCapacity));
}

int FactorySettings::WorkmenCount(int level) const {
  return std::max(0, std::min({level, MaximumWorkmenCount, kMaxWorkmen}));
}

int FactorySettings::UpgradePrice(int level) const {
  return Common::UpgradePrice(BaseUpgradePrice, UpgradeFactor, level);
}

bool FactorySettings::CastleAllowsUpgrade(int level, int castleLevel) const {
  // With a dependency of 1, level 3 needs castle level 4.
  return static_cast<int64_t>(castleLevel) >= static_cast<int64_t>(level) + CastleDependency;
}

}  // namespace Factory

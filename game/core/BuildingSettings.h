#pragma once

#include <string>

#include "game/core/HexType.h"

namespace Common {

// Price of an upgrade from `level`: trunc(basePrice * level ^ factor), computed in single
// precision. Shared by the castle, the towers and the factories. A result beyond the int range
// is held at the largest int instead of overflowing.
int UpgradePrice(int basePrice, float factor, int level);

// Upgrade prices and the castle requirement of one building kind, kept in GameStorage.
struct BuildingSettings {
  Environment::HexType BuildingType = Environment::HexType::None;
  int BaseUpgradePrice = 100;
  float UpgradeFactor = 1.3f;
  std::string BuildingName;  // shown on the castle's bar; from the language tables
  int CastleDependency = 1;  // castle levels needed beyond the building's own level

  // Coins an upgrade from `level` costs.
  int UpgradePrice(int level) const;
  // Whether a building at `level` may be upgraded while the castle is at `castleLevel`.
  bool CastleAllowsUpgrade(int level, int castleLevel) const;
};

}  // namespace Common

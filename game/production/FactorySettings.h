#pragma once

#include <string>

#include "game/core/ResourceType.h"

namespace Factory {

// Tuning of the factories that produce one resource kind.
struct FactorySettings {
  // Every unit of capacity is a warehouse cell in the scene and every workman a unit on the map:
  // the asset check holds the catalogue to these, and a factory never makes more whatever its
  // level.
  static constexpr int kMaxCapacity = 5000;
  static constexpr int kMaxWorkmen = 100;

  Common::ResourceType FactoryType = Common::ResourceType::None;
  int BaseCapacity = 10;        // warehouse capacity at level 0
  int AdditionalCapacity = 15;  // capacity added per level
  int MaximumWorkmenCount = 5;  // most workmen a factory gets
  int BaseUpgradePrice = 100;   // coin price scale of an upgrade
  float UpgradeFactor = 1.2f;   // exponent of the level in the upgrade price
  std::string FactoryName;      // shown on the status bar; from the language tables
  int CastleDependency = 1;     // castle levels needed beyond the factory's own level

  // Warehouse capacity at `level`: BaseCapacity + AdditionalCapacity * level, held between 0 and
  // kMaxCapacity.
  int Capacity(int level) const;
  // Workmen a factory at `level` has: min(level, MaximumWorkmenCount, kMaxWorkmen), never
  // negative.
  int WorkmenCount(int level) const;
  // Coins an upgrade from `level` costs.
  int UpgradePrice(int level) const;
  // Whether a factory at `level` may be upgraded while the castle is at `castleLevel`.
  bool CastleAllowsUpgrade(int level, int castleLevel) const;
};

}  // namespace Factory

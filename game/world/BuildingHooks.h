#pragma once

#include <utility>
#include <vector>

#include "game/core/HexType.h"

namespace Environment {

class HexController;

// What a tile does, by the kind its record names, when it is shown open and the building on it
// is set up: the world's share of the game's table of building kinds (session/BuildingKinds),
// which fills it. A kind without a hook sets nothing up (a resource field, the market, an empty
// tile).
class BuildingHooks {
 public:
  using SetUp = void (*)(HexController& tile);

  // False when `type` has a hook already (the first one stays).
  bool Add(HexType type, SetUp setUp);
  // The hook of `type`, or null.
  SetUp Find(HexType type) const;

  // The game's own hooks, on the building the tile was given by its builder.
  static void InitCastle(HexController& tile);
  static void InitTower(HexController& tile);
  static void ShowFactory(HexController& tile);
  static void RegisterPortal(HexController& tile);

 private:
  std::vector<std::pair<HexType, SetUp>> hooks_;
};

}  // namespace Environment

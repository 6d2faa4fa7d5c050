/*
 * Maps a building kind to the function that sets up its tile, and supplies the hooks for castles,
 * towers, factories and portals. Add fills the table, and a tile calls what Find returns when it
 * is shown open.
 */
#include "game/world/BuildingHooks.h"

#include <algorithm>

#include "game/defence/CastleController.h"
#include "game/defence/TurretController.h"
#include "game/world/HexController.h"
#include "game/world/HexFactory.h"
#include "game/world/PortalController.h"

namespace Environment {

bool BuildingHooks::Add(HexType type, SetUp setUp) {
  // Null is refused so that a null from Find can only mean that the kind has no hook.
  if (setUp == nullptr || Find(type) != nullptr) {
    return false;
  }
  hooks_.emplace_back(type, setUp);
  return true;
}

BuildingHooks::SetUp BuildingHooks::Find(HexType type) const {
  const auto found = std::find_if(hooks_.begin(), hooks_.end(),
                                  [type](const auto& hook) { return hook.first == type; });
  return found == hooks_.end() ? nullptr : found->second;
}

// Like the other hooks, does nothing when the tile's reference is empty; otherwise the building
// receives the tile's current record.
void BuildingHooks::InitCastle(HexController& tile) {
  if (auto* castle = tile.castleController.Get()) {
    castle->Init(tile.ConcreteHex());
  }
}

void BuildingHooks::InitTower(HexController& tile) {
  if (auto* turret = tile.turretController.Get()) {
    turret->Init(tile.ConcreteHex());
  }
}

void BuildingHooks::ShowFactory(HexController& tile) {
  if (auto* factory = tile.factoryController.Get()) {
    factory->ShowFactory(tile.ConcreteHex());
  }
}

void BuildingHooks::RegisterPortal(HexController& tile) {
  if (auto* portal = tile.portalController.Get()) {
    portal->Register();
  }
}

}  // namespace Environment

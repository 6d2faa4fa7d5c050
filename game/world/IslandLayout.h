#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/IslandTile.h"

namespace Common {
class AssetErrors;
class AssetReader;
class HexKinds;
}  // namespace Common

namespace Environment {

// The island: every tile with its starting record, activator, opening list and content, read
// from assets/scene/island.json and checked as a whole.
//
// File format (one JSON object):
//   {
//     "outerRadius": 2.0,              tile size: centre to corner, world units (> 0; default 2)
//     "tiles": [                       at least one tile
//       {
//         "name": "Wood factory",      optional, for messages and object names
//         "position": [2, 0],          grid coordinate (whole numbers), unique
//         "type": "Fabric",            a kind the game knows: None | Castle | Tower | Resource |
//                                      Fabric | Market | Portal, and any kind registered besides
//         "state": "Hidden",           Unavailable | Hidden | Available | Open
//         "level": 1,                  building level, >= 0 (default 0)
//         "price": 30,                 coins to pay to open it, >= 0 (default 0)
//         "stockpile": 0,              factory stock, >= 0 (default 0)
//         "activator": [1, 0],         tile whose opening makes this one payable; [0, 0] or
//                                      absent: none
//         "opening": [{"position": [3, 2]}],   tiles opened free with this one, in order
//                                              (default none)
//         "resource": "Wood",          tiles of a kind that holds a resource (Resource, Fabric)
//                                      only, required there: the field's nodes or the factory's
//                                      goods (not None or Coin)
//         "nodes": 5,                  tiles of a kind that grows nodes (Resource) only: nodes on
//                                      the field, 1..12 (default 3)
//         "loot": {"id": 1, "reward": 150},          optional loot box, id >= 0, reward >= 0
//         "guard": {"id": 101, "enemy": "Werewolf"}  optional guard, enemy not None
//       }
//     ]
//   }
// Checked across tiles: exactly one Castle tile; every activator other than [0, 0] and every
// opening coordinate names a tile; a tile is not its own activator; loot and guard ids are
// unique together (they share the save game's list of past events).
class IslandLayout {
 public:
  float outerRadius = 2.0f;
  std::vector<IslandTile> tiles;

  // Reads and checks a layout from the file's top-level object; every problem goes to the
  // reader's collector as "file: where: what". The layout is complete only when none was added.
  // `kinds` names the kinds of tile and says which fields each takes (the game's own:
  // BuildingKinds::BuiltIn().Hexes()).
  static IslandLayout Read(Common::AssetReader& file, const Common::HexKinds& kinds);
  // Reads the file at `path`, reported as `file` (the asset loader reads it through Read).
  static IslandLayout Load(const std::string& path, Common::AssetErrors& errors,
                           const std::string& file, const Common::HexKinds& kinds);

  const IslandTile* Find(glm::ivec2 position) const;
  const IslandTile* Castle() const;

 private:
  void Check(Common::AssetErrors& errors, const std::string& file) const;

  std::vector<bool> positioned_;  // per tile: its position was read
};

}  // namespace Environment

/*
 * Turns the island's JSON into a list of tile records and sends each problem it finds to an error
 * collector. Load opens and parses the file and wraps it in a reader; Read builds one tile per
 * list entry and then runs Check, which tests the rules that span several tiles. A bad field does
 * not drop its tile: the tile stays in the list with a default value, so one run can report
 * problems of both kinds. The tiles and their position flags are filled side by side and share an
 * index, which Check relies on. Find and Castle search the resulting list.
 */
#include "game/world/IslandLayout.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>
#include <unordered_map>

#include "game/core/AssetErrors.h"
#include "game/core/AssetReader.h"
#include "game/core/EnumNames.h"
#include "game/core/HexKinds.h"
#include "game/enemy/EnemyTypeNames.h"
#include "game/world/HexGrid.h"

namespace Environment {
namespace {

using Common::AssetReader;
using Common::EnumName;
using Common::Need;

// Grid coordinates are kept small, so that positions and distances stay exact.
constexpr int kMaxCoordinate = 1000;

std::string Describe(glm::ivec2 c) {
  return "[" + std::to_string(c.x) + ", " + std::to_string(c.y) + "]";
}

// The index counts from zero but the label counts from one, so index 0 reads "tiles entry 1". The
// name is optional and is added in quotes only when there is one.
std::string TileLabel(size_t index, const std::string& name) {
  std::string label = "tiles entry " + std::to_string(index + 1);
  if (!name.empty()) {
    label += " (" + AssetReader::Quote(name) + ")";
  }
  return label;
}

// Leaves `out` untouched whenever it returns false, so the caller's default survives an absent or
// rejected field.
bool ReadCoordinate(AssetReader& entry, std::string_view key, glm::ivec2& out, Need need) {
  glm::vec2 value{0, 0};
  if (!entry.Vector2(key, value, need, true)) {
    return false;
  }
  // Each axis is tested alone and the limit itself is allowed: [1000, -1000] passes, [1001, 0] is
  // reported. The test comes before the conversion to integers, so only small values are
  // converted.
  if (std::abs(value.x) > kMaxCoordinate || std::abs(value.y) > kMaxCoordinate) {
    entry.FieldProblem(key, "must lie within " + std::to_string(kMaxCoordinate) + " of [0, 0]");
    return false;
  }
  out = glm::ivec2(value);
  return true;
}

// Which fields are allowed depends on the tile's kind, looked up from the type already stored in
// the starting record. An unknown kind gives null and is treated as one that takes neither a
// resource nor nodes.
void ReadContent(AssetReader& entry, IslandTile& tile, const Common::HexKinds& kinds) {
  const Common::HexKind* kind = kinds.Find(tile.start.GetHexType());
  if (kind != nullptr && kind->holdsResource) {
    // The test for None and Coin runs only after the name itself was accepted, so the default None
    // left by a failed read is not reported a second time.
    if (entry.Enum("resource", tile.resource, std::span(Common::EnumNames::kResourceType),
                   Need::Required) &&
        (tile.resource == Common::ResourceType::None ||
         tile.resource == Common::ResourceType::Coin)) {
      entry.FieldProblem("resource", "must be a gathered resource, not None or Coin");
    }
  } else if (entry.Has("resource")) {
    // The value goes into a throwaway, so tile.resource stays None on a kind that holds no
    // resource.
    std::string ignored;
    entry.Text("resource", ignored, Need::Optional);
    entry.FieldProblem("resource", "is only for " + kinds.NamesHoldingResource() + " tiles");
  }
  if (kind != nullptr && kind->growsNodes) {
    // Without the field the tile keeps its default of 3 nodes.
    entry.Int("nodes", tile.nodes, Need::Optional, 1, 12);
  } else if (entry.Has("nodes")) {
    int ignored = 0;
    entry.Int("nodes", ignored, Need::Optional);
    entry.FieldProblem("nodes", "is only for " + kinds.NamesGrowingNodes() + " tiles");
  }
  entry.Object("loot", Need::Optional, [&](AssetReader& object) {
    IslandTile::Loot loot;
    object.Int("id", loot.id, Need::Required, 0);
    object.Int("reward", loot.reward, Need::Required, 0);
    tile.loot = loot;
  });
  entry.Object("guard", Need::Optional, [&](AssetReader& object) {
    IslandTile::Guard guard;
    object.Int("id", guard.id, Need::Required, 0);
    if (object.Enum("enemy", guard.enemy, std::span(Common::EnumNames::kEnemyType),
                    Need::Required) &&
        guard.enemy == Enemy::EnemyType::None) {
      object.FieldProblem("enemy", "must be an enemy kind, not None");
    }
    tile.guard = guard;
  });
}

// Returns whether the tile has a usable position.
bool ReadTile(AssetReader& entry, IslandTile& tile, const Common::HexKinds& kinds) {
  entry.Text("name", tile.name, Need::Optional);
  glm::ivec2 position{0, 0};
  const bool positioned = ReadCoordinate(entry, "position", position, Need::Required);
  // Stored even when the read failed, in which case it is [0, 0]. That is also a legal coordinate,
  // so only the returned flag tells the two apart.
  tile.start.SetHexPosition(position);
  HexType type = HexType::None;
  entry.Enum("type", type, kinds.Names(), Need::Required);
  tile.start.SetHexType(type);
  HexState state = HexState::Unavailable;
  entry.Enum("state", state, std::span(Common::EnumNames::kHexState), Need::Required);
  tile.start.SetHexState(state);
  int level = 0;
  int price = 0;
  int stockpile = 0;
  entry.Int("level", level, Need::Optional, 0, 1000);
  entry.Int("price", price, Need::Optional, 0);
  entry.Int("stockpile", stockpile, Need::Optional, 0);
  tile.start.SetHexLevel(level);
  tile.start.SetZonePrice(price);
  tile.start.SetZoneStockpile(stockpile);
  // The result is not needed: a failed or absent activator leaves [0, 0], which means none.
  ReadCoordinate(entry, "activator", tile.activator, Need::Optional);
  // An entry whose position cannot be used is left out; the others keep their order in the file.
  entry.List("opening", Need::Optional, "", [&](AssetReader& item, size_t) {
    glm::ivec2 target{0, 0};
    if (ReadCoordinate(item, "position", target, Need::Required)) {
      tile.opening.push_back(target);
    }
  });
  // Must follow SetHexType, because the kind decides which content fields are read and which are
  // refused.
  ReadContent(entry, tile, kinds);
  return positioned;
}

}  // namespace

IslandLayout IslandLayout::Read(AssetReader& file, const Common::HexKinds& kinds) {
  IslandLayout layout;
  file.Float("outerRadius", layout.outerRadius, Need::Optional, 0.01f, 1000.0f);
  const bool listed = file.List("tiles", Need::Required, "name", [&](AssetReader& entry, size_t) {
    IslandTile tile;
    // One flag is pushed for each tile, in the same order, so positioned_[i] belongs to tiles[i].
    // Code that adds or removes tiles here must keep the two in step.
    layout.positioned_.push_back(ReadTile(entry, tile, kinds));
    layout.tiles.push_back(std::move(tile));
  });
  // Only a list that was read can be called empty; a failed read is not reported again as having
  // no tiles.
  if (listed && layout.tiles.empty()) {
    file.FieldProblem("tiles", "must hold at least one tile");
  }
  layout.Check(file.Errors(), file.File());
  return layout;
}

IslandLayout IslandLayout::Load(const std::string& path, Common::AssetErrors& errors,
                                const std::string& file, const Common::HexKinds& kinds) {
  // Only a regular file is opened: a FIFO there would hold the reader for ever.
  std::error_code error;
  std::ifstream in;
  // The overload with an error code does not throw. A missing path, a directory or a failed query
  // leaves the stream closed and ends in the same message below.
  if (std::filesystem::is_regular_file(path, error)) {
    in.open(path, std::ios::binary);
  }
  if (!in.is_open()) {
    errors.Add(file, "cannot be read");
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json document;
  if (!AssetReader::ParseJson(text.str(), file, document, errors)) {
    return {};
  }
  AssetReader reader(document, errors, file, "");
  if (!reader.IsObject()) {
    return {};
  }
  IslandLayout layout = Read(reader, kinds);
  reader.Finish();
  return layout;
}

// Works in two passes. The first collects the position of each placed tile, so that the second can
// resolve activators and openings that point to tiles further down the list.
void IslandLayout::Check(Common::AssetErrors& errors, const std::string& file) const {
  std::unordered_map<glm::ivec2, size_t, HexCoordinateHash> at;
  size_t castles = 0;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const IslandTile& tile = tiles[i];
    const glm::ivec2 position = tile.start.GetHexPosition();
    // A tile skipped here is also left out of the Castle count.
    if (!positioned_[i]) {
      continue;  // already reported; it takes no place on the map
    }
    // emplace keeps the first tile on a position. If entries 1, 2 and 3 all stand on [2, 0],
    // entries 2 and 3 are each reported as clashing with entry 1.
    if (!at.emplace(position, i).second) {
      errors.Add(file, TileLabel(i, tile.name),
                 "position " + Describe(position) + " is taken by " +
                     TileLabel(at[position], tiles[at[position]].name));
    }
    castles += tile.start.GetHexType() == HexType::Castle ? 1u : 0u;
  }
  // An empty list is left out, as Read has its own message for it.
  if (castles != 1 && !tiles.empty()) {
    errors.Add(file,
               "the island must have exactly one Castle tile, not " + std::to_string(castles));
  }
  std::set<int> events;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const IslandTile& tile = tiles[i];
    const std::string label = TileLabel(i, tile.name);
    if (tile.activator != glm::ivec2(0, 0) && at.count(tile.activator) == 0) {
      errors.Add(file, label, "field \"activator\" " + Describe(tile.activator) + " is not a tile");
    }
    // A tile without a read position holds [0, 0], and the first half of the test keeps it from
    // matching an absent activator.
    if (tile.activator != glm::ivec2(0, 0) && tile.activator == tile.start.GetHexPosition()) {
      errors.Add(file, label, "field \"activator\" names the tile itself");
    }
    // Unlike the activator, [0, 0] has no special meaning here: it must be a tile's position like
    // any other target.
    for (const glm::ivec2 target : tile.opening) {
      if (at.count(target) == 0) {
        errors.Add(file, label, "field \"opening\" names " + Describe(target) + ", not a tile");
      }
    }
    // -1 stands for an absent loot box or guard; accepted ids start at 0, so it cannot clash with
    // one. A tile whose own loot and guard share an id is reported too, since both go into the
    // same set.
    for (const int id : {tile.loot ? tile.loot->id : -1, tile.guard ? tile.guard->id : -1}) {
      if (id >= 0 && !events.insert(id).second) {
        errors.Add(file, label,
                   "event id " + std::to_string(id) + " is used by another loot box or guard");
      }
    }
  }
}

// Returns the first match in file order, or null. The pointer leads into `tiles`, so it lasts only
// as long as this layout and until that vector is changed.
const IslandTile* IslandLayout::Find(glm::ivec2 position) const {
  for (const IslandTile& tile : tiles) {
    if (tile.start.GetHexPosition() == position) {
      return &tile;
    }
  }
  return nullptr;
}

// Returns the first Castle in the list; a layout that passed Check has just one. Null is possible
// for the empty layout that Load returns on failure.
const IslandTile* IslandLayout::Castle() const {
  for (const IslandTile& tile : tiles) {
    if (tile.start.GetHexType() == HexType::Castle) {
      return &tile;
    }
  }
  return nullptr;
}

}  // namespace Environment

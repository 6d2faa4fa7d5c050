#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/AssetReader.h"
#include "game/core/HexType.h"

namespace Common {

// What the model and the readers need to know of one kind of tile: its value (stored in the save
// game), its name in asset files and which of a tile's fields it takes.
struct HexKind {
  Environment::HexType type = Environment::HexType::None;
  // Lives as long as the table (the game's kinds are named by EnumNames::kHexType).
  std::string_view name;
  // The tile names a resource kind: the nodes of a field, the goods of a factory.
  bool holdsResource = false;
  // The tile grows resource nodes, as many as its "nodes" field says.
  bool growsNodes = false;
};

// The kinds of tile one game knows, in registration order: the model's share of the game's table
// of building kinds (session/BuildingKinds). The save reader takes a stored tile type that is in
// EnumNames::kHexType or in this table; the island's reader takes the kinds' names and fields.
class HexKinds {
 public:
  // False when the kind's value or name is taken already, it has no name or its value is
  // negative (the table is left as it was).
  bool Add(const HexKind& kind);

  const HexKind* Find(Environment::HexType type) const;
  bool Knows(Environment::HexType type) const { return Find(type) != nullptr; }
  // The kinds' names, for AssetReader::Enum.
  const std::vector<EnumName<Environment::HexType>>& Names() const { return names_; }
  // "A, B and C": the names of the kinds that hold a resource, or that grow nodes.
  std::string NamesHoldingResource() const;
  std::string NamesGrowingNodes() const;

 private:
  std::string JoinNames(bool HexKind::*trait) const;

  std::vector<HexKind> kinds_;
  std::vector<EnumName<Environment::HexType>> names_;
};

}  // namespace Common

#pragma once

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "game/core/ResourceType.h"
#include "game/resources/FlyingPieceLayout.h"
#include "game/resources/ResourceNodeLayout.h"

namespace Common {
class AssetReader;
}  // namespace Common

namespace ResourcesCode {

class ResourcesStorage;

// The resource content of the island, read from scene/resource_nodes.json: the flying-piece
// templates the catalogue names, the places on a resource field where nodes stand, and the node
// designs of each kind.
//
// File form:
//   {"Pieces": [<flying piece>, ...], "FieldSlots": [{"Position": [x, z]}, ...],
//    "Nodes": [<node design>, ...]}
// Checked: template and design names are unique; every catalogue record's piece template is
// defined; there is a field slot for each node a field can hold.
class ResourceLayouts {
 public:
  // The most nodes one resource field holds (the island layout allows 1..12).
  static constexpr int kMaxNodesPerField = 12;
  // Where the file lives in the asset folder.
  static constexpr const char* kFile = "scene/resource_nodes.json";

  std::vector<FlyingPieceLayout> pieces;
  std::vector<glm::vec3> fieldSlots;
  std::vector<ResourceNodeLayout> nodes;

  // Reads the file; every problem goes to the reader's collector.
  static ResourceLayouts Read(Common::AssetReader& file, const ResourcesStorage& catalogue);
  // Has `loader` read the file (checked against the loaded catalogue) into `out`; `out` is

  const FlyingPieceLayout* Piece(std::string_view name) const;
  // The `index`-th design of `kind`, cycling through the kind's designs in file order; null when
  // the kind has none.
  const ResourceNodeLayout* NodeFor(Common::ResourceType kind, int index) const;
  int DesignCount(Common::ResourceType kind) const;

 private:
  // False when the template list had a problem (then templates are not cross-checked).
  bool ReadPieces(Common::AssetReader& file);
  void ReadSlots(Common::AssetReader& file);
  void ReadNodes(Common::AssetReader& file, const ResourcesStorage& catalogue);
  void CheckTemplates(Common::AssetReader& file, const ResourcesStorage& catalogue) const;
};

}  // namespace ResourcesCode

/*
 * Turns the resource-node asset into checked lists of piece templates, field slots and node
 * designs, then answers lookups on them. Read drives the whole load: pieces come first, because
 * whether they read well decides if the catalogue's template names are compared with them at the
 * end. A bad entry is reported and left out while reading goes on, so one load can show several
 * problems. The lookups search the lists in stored order.
 */
#include "game/resources/ResourceLayouts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/AssetReader.h"
#include "game/core/EnumNames.h"
#include "game/resources/ResourcesStorage.h"

namespace ResourcesCode {

namespace {

using Common::AssetReader;
using Common::Need;

// Compared with each axis separately, so a slot at (10, 10) passes and one at (10.5, 0) does not.
// The problem text below spells out the number, so change both together.
constexpr float kMaxSlotReach = 10.0f;

template <typename T>
int IndexOfName(const std::vector<T>& list, std::string_view name) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

ResourceLayouts ResourceLayouts::Read(AssetReader& file, const ResourcesStorage& catalogue) {
  ResourceLayouts layouts;
  const bool piecesOk = layouts.ReadPieces(file);
  layouts.ReadSlots(file);
  layouts.ReadNodes(file, catalogue);
  // With a faulty piece list, a template could seem absent only because its own entry was
  // rejected, so the comparison is skipped.
  if (piecesOk) {
    layouts.CheckTemplates(file, catalogue);
  }
  return layouts;
}

bool ResourceLayouts::ReadPieces(AssetReader& file) {
  return file.List("Pieces", Need::Required, "Name", [&](AssetReader& entry, std::size_t) {
    FlyingPieceLayout piece;
    if (!FlyingPieceLayout::Read(entry, piece)) {
      return;
    }
    // The first entry of a name stays and later ones are dropped, which keeps lookup by name
    // unambiguous.
    if (const int first = IndexOfName(pieces, piece.name); first >= 0) {
      entry.Duplicate(piece.name, static_cast<std::size_t>(first));
      return;
    }
    pieces.push_back(std::move(piece));
  });
}

void ResourceLayouts::ReadSlots(AssetReader& file) {
  const bool ok = file.List("FieldSlots", Need::Required, "", [&](AssetReader& entry, std::size_t) {
    glm::vec2 ground{0, 0};
    if (!entry.Vector2("Position", ground, Need::Required)) {
      return;
    }
    if (std::abs(ground.x) > kMaxSlotReach || std::abs(ground.y) > kMaxSlotReach) {
      entry.FieldProblem("Position", "must be within 10 units of the tile's centre");
      return;
    }
    // The file's pair is x and z: [3, -2] is stored as (3, 0, -2).
    fieldSlots.push_back({ground.x, 0, ground.y});
  });
  // Counted only when the list itself read well, so a rejected slot does not also raise a
  // shortage: 11 good slots are reported, 12 pass.
  if (ok && file.Has("FieldSlots") &&
      fieldSlots.size() < static_cast<std::size_t>(kMaxNodesPerField)) {
    file.FieldProblem("FieldSlots", "needs " + std::to_string(kMaxNodesPerField) +
                                        " places (the most nodes a field can hold), it has " +
                                        std::to_string(fieldSlots.size()));
  }
}

void ResourceLayouts::ReadNodes(AssetReader& file, const ResourcesStorage& catalogue) {
  file.List("Nodes", Need::Required, "Name", [&](AssetReader& entry, std::size_t) {
    ResourceNodeLayout node;
    if (!ResourceNodeLayout::Read(entry, catalogue, node)) {
      return;
    }
    if (const int first = IndexOfName(nodes, node.name); first >= 0) {
      entry.Duplicate(node.name, static_cast<std::size_t>(first));
      return;
    }
    nodes.push_back(std::move(node));
  });
}

void ResourceLayouts::CheckTemplates(AssetReader& file, const ResourcesStorage& catalogue) const {
  // The report is made per catalogue record, so two records naming the same absent template give
  // two problems.
  for (const Resource& record : catalogue.ResourcesList()) {
    if (IndexOfName(pieces, record.ResourceMover) < 0) {
      file.FieldProblem("Pieces", "has no template " + AssetReader::Quote(record.ResourceMover) +
                                      ", which the resource catalogue's record for " +
                                      AssetReader::Quote(Common::EnumNames::NameOf(
                                          Common::EnumNames::kResourceType, record.ResourceType)) +
                                      " names");
    }
  }
}

// The pointer leads into `pieces`, so adding or removing templates can leave it dangling.
const FlyingPieceLayout* ResourceLayouts::Piece(std::string_view name) const {
  const int index = IndexOfName(pieces, name);
  return index >= 0 ? &pieces[static_cast<std::size_t>(index)] : nullptr;
}

int ResourceLayouts::DesignCount(Common::ResourceType kind) const {
  return static_cast<int>(
      std::count_if(nodes.begin(), nodes.end(),
                    [&](const ResourceNodeLayout& n) { return n.resourceType == kind; }));
}

const ResourceNodeLayout* ResourceLayouts::NodeFor(Common::ResourceType kind, int index) const {
  const int count = DesignCount(kind);
  if (count == 0) {
    return nullptr;
  }
  // The second addition brings a negative index into range: with 3 designs, index -1 gives -1 + 3
  // = 2, the last one, and index 4 gives 1.
  int wanted = ((index % count) + count) % count;
  for (const ResourceNodeLayout& node : nodes) {
    // The kind is tested first, so `wanted` counts down only on designs of this kind and other
    // kinds in between do not shift the choice.
    if (node.resourceType == kind && wanted-- == 0) {
      return &node;
    }
  }
  return nullptr;
}

}  // namespace ResourcesCode

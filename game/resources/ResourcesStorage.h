#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "game/core/ResourceType.h"
#include "game/resources/Resource.h"

namespace Common {
class AssetReader;
}

namespace ResourcesCode {

// The resource catalogue: one record per resource kind, in file order.
class ResourcesStorage {
 public:
  ResourcesStorage() = default;
  explicit ResourcesStorage(std::vector<Resource> resources) : resources_(std::move(resources)) {}

  const std::vector<Resource>& ResourcesList() const { return resources_; }
  // The first record of `type` in list order; null when there is none.
  const Resource* GetResource(Common::ResourceType type) const;
  // Icon / texture of the record of `type`; empty when there is no record.
  std::string_view GetResourceSprite(Common::ResourceType type) const;
  std::string_view GetResourceTexture(Common::ResourceType type) const;

  // Reads the catalogue file ({"Resources": [...]}); problems go to the reader's collector.
  static ResourcesStorage Read(Common::AssetReader& file);
  // Checks a resource node's layout: its kind has a record and it has at least two pieces
  // (the base that stays and one that can be taken). For loaders of the island's nodes.
  bool CheckNode(Common::AssetReader& node, Common::ResourceType type, int pieceCount) const;

 private:
  std::vector<Resource> resources_;
};

}  // namespace ResourcesCode

/*
 * Builds the resource catalogue from its file and answers lookups by kind. Read passes each list
 * entry through ReadResource, drops repeated kinds and hands the kept records to the storage. The
 * lookups scan those records in order, and the icon and texture getters and CheckNode all rely on
 * GetResource. Problems are reported to the reader instead of stopping the load.
 */
#include "game/resources/ResourcesStorage.h"

#include <string>

#include "game/core/AssetReader.h"
#include "game/core/EnumNames.h"

namespace ResourcesCode {

using Common::AssetReader;
using Common::Need;
namespace Names = Common::EnumNames;

const Resource* ResourcesStorage::GetResource(Common::ResourceType type) const {
  for (const Resource& resource : resources_) {
    if (resource.ResourceType == type) {
      return &resource;
    }
  }
  return nullptr;
}

std::string_view ResourcesStorage::GetResourceSprite(Common::ResourceType type) const {
  const Resource* resource = GetResource(type);
  // The view borrows the record's text, so it must not be used after the catalogue is gone.
  return resource != nullptr ? std::string_view(resource->Icon) : std::string_view();
}

std::string_view ResourcesStorage::GetResourceTexture(Common::ResourceType type) const {
  const Resource* resource = GetResource(type);
  return resource != nullptr ? std::string_view(resource->ResourceTexture) : std::string_view();
}

namespace {

Resource ReadResource(AssetReader& entry) {
  Resource resource;
  entry.Enum("ResourceType", resource.ResourceType, Names::kResourceType, Need::Required);
  // "None" is a readable name but no usable kind. The Has test limits this message to a field that
  // is present, because a missing one is already covered by the Required check.
  if (resource.ResourceType == Common::ResourceType::None && entry.Has("ResourceType")) {
    entry.FieldProblem("ResourceType", "must name a resource kind, not \"None\"");
  }
  entry.AssetPath("Icon", resource.Icon, Need::Required);
  entry.Text("ResourceMover", resource.ResourceMover, Need::Required, false);
  entry.Int("ResourceCount", resource.ResourceCount, Need::Required, 0);
  entry.Int("ResourceCost", resource.ResourceCost, Need::Optional, 0);
  entry.AssetPath("ResourceTexture", resource.ResourceTexture, Need::Optional);
  return resource;
}

}  // namespace

ResourcesStorage ResourcesStorage::Read(AssetReader& file) {
  std::vector<Resource> resources;
  file.List("Resources", Need::Required, "ResourceType", [&](AssetReader& entry, std::size_t) {
    Resource resource = ReadResource(entry);
    // The first record of a kind wins and a later one is reported and left out. None is exempt, so
    // two entries with unusable kinds are not also reported as duplicates of each other.
    for (std::size_t i = 0; i < resources.size(); ++i) {
      if (resources[i].ResourceType == resource.ResourceType &&
          resource.ResourceType != Common::ResourceType::None) {
        entry.Duplicate(Names::NameOf(Names::kResourceType, resource.ResourceType), i);
        return;
      }
    }
    resources.push_back(std::move(resource));
  });
  return ResourcesStorage(std::move(resources));
}

bool ResourcesStorage::CheckNode(AssetReader& node, Common::ResourceType type,
                                 int pieceCount) const {
  // Both checks run even if the first fails, so a node of an unknown kind with one piece gets two
  // messages in a single pass.
  bool ok = true;
  if (GetResource(type) == nullptr) {
    node.Problem("the resource catalogue has no record for " +
                 AssetReader::Quote(Names::NameOf(Names::kResourceType, type)));
    ok = false;
  }
  if (pieceCount < 2) {
    node.Problem("a resource node needs at least two pieces (the base and one to take), it has " +
                 std::to_string(pieceCount));
    ok = false;
  }
  return ok;
}

}  // namespace ResourcesCode

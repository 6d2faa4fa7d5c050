#pragma once

#include "game/core/ResourceType.h"

namespace Common {

// One resource count of the player: a kind and how many of it.
class ResourceUnit {
 public:
  ResourceUnit(ResourceType type, int count);

  ResourceType GetResourceType() const { return type_; }
  void SetResourceType(ResourceType type) { type_ = type; }
  int ResourceCount() const { return count_; }
  void SetResourceCount(int count) { count_ = count; }

  bool operator==(const ResourceUnit&) const = default;

 private:
  ResourceType type_;
  int count_;
};

}  // namespace Common

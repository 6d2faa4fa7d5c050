#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "game/core/ResourceState.h"
#include "game/core/ResourceType.h"

namespace ResourcesCode {

// What the dependency container's resource registry needs of a resource node: its kind, its
// state, where a workman stands to gather it, and a way to reserve it. The node component
// (ResourceController) derives from this.
class ResourceNode : public engine::Component {
 public:
  virtual Common::ResourceType GetResourceType() const = 0;
  virtual ResourceState GetResourceState() const = 0;
  // World position of the contact point drawn at the last spawn.
  virtual glm::vec3 ContactPointPosition() const = 0;
  // Marks the node Busy: it has been handed to a workman.
  virtual void SelectResource() = 0;
};

}  // namespace ResourcesCode

#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Wait.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ResourceNode.h"
#include "game/core/ResourceState.h"
#include "game/core/ResourceType.h"
#include "game/resources/ToolType.h"

namespace Common {
class DependencyContainer;
}

namespace ResourcesCode {

struct Resource;
class ResourcesStorage;

// A tree, rock, ore seam or crystal cluster standing on a tile. Workmen take its pieces one by
// one (CollectResource); when only the base (piece 0) is left the node is depleted and grows
// back after `respownTime` seconds. Each spawn draws a new contact point and registers the node
// in the container's resource registry, where workmen find the nearest free node of a kind.
//
// While Available or Busy: 1 <= Hp() <= piece count - 1, pieces 0..Hp() are shown, the others
// hidden. A node needs at least two pieces; the node layouts are checked for that at load, and a
// node made with fewer is never spawned (one log line).
class ResourceController : public ResourceNode {
 public:
  // Set up before the node is created (the node layout does it).
  Common::DependencyContainer* dependencyContainerSO = nullptr;
  const ResourcesStorage* resourcesStorageSO = nullptr;
  Common::ResourceType resourceType = Common::ResourceType::None;
  ToolType neededTool = ToolType::None;
  float respownTime = 1.0f;
  float shakeTime = 0.2f;
  // The visible body that turns, shakes or hides; the pieces are below it.
  engine::Ref<engine::SceneObject> resourceBody;
  // Where a workman can stand to work the node.
  std::vector<engine::Ref<engine::SceneObject>> contactPoints;
  // The visible pieces; element 0 is the base that is never taken.
  std::vector<engine::Ref<engine::SceneObject>> resourceKinds;

  Common::ResourceType GetResourceType() const override { return resourceType; }
  ToolType NeededTool() const { return neededTool; }
  ResourceState GetResourceState() const override { return state_; }
  // The contact point drawn at the last spawn; null before the first one.
  engine::SceneObject* ContactPoint() const { return contactPoint_.Get(); }
  glm::vec3 ContactPointPosition() const override;
  // Index of the next piece to take; 0 once depleted.
  int Hp() const { return hp_; }
  // The catalogue record of the node's kind; null when the catalogue has none.
  const Resource* ConcreteResource() const { return concreteResource_; }

  // (Re)grows the node: all pieces shown, a new contact point, Available, registered. Also the
  // handler of the level start.
  void SpownResource();
  // Marks the node Busy: the container hands it to a workman.
  void SelectResource() override;
  // Takes the top piece and returns the units it yields; a depleted node (or one whose kind has
  // no catalogue record) yields 0 and changes nothing.
  int CollectResource();
  // Where the piece now on top stands: flying pieces start there.
  glm::vec3 GetCorrectResPosition() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ReSpownResource();
  void Shake(bool eased);
  int PieceCount() const { return static_cast<int>(resourceKinds.size()); }

  ResourceState state_ = ResourceState::Unavailable;
  engine::Ref<engine::SceneObject> contactPoint_;
  int hp_ = 0;
  engine::Wait respownWait_;
  engine::RoutineHandle respownRoutine_;
  const Resource* concreteResource_ = nullptr;
  bool reportedTooFewPieces_ = false;
};

}  // namespace ResourcesCode

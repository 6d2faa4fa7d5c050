#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ResourceNode.h"
#include "game/core/ResourceType.h"

namespace PlayerCode {
class PlayerController;
}
namespace Environment {
class WorldController;
}
namespace Castle {
class CastleController;
}

namespace Common {

// How components reach the scene's singletons (hero, world, castle, camera, joystick), which
// register themselves here when created, plus a few shared values and the registry of resource
// nodes from which workmen get the nearest free node. Nothing in it is saved. Every link is a
// checked reference: once its target is destroyed it reads as null.
class DependencyContainer {
 public:
  // The on-screen joystick's scene object (its component is found on it).
  engine::SceneObject* Joystick() const { return joystick_.Get(); }
  void SetJoystick(engine::Ref<engine::SceneObject> joystick) { joystick_ = joystick; }

  PlayerCode::PlayerController* GetPlayerController() const { return player_.Get(); }
  void SetPlayerController(engine::Ref<PlayerCode::PlayerController> player) { player_ = player; }

  Environment::WorldController* GetWorldController() const { return world_.Get(); }
  void SetWorldController(engine::Ref<Environment::WorldController> world) { world_ = world; }

  Castle::CastleController* GetCastleController() const { return castle_.Get(); }
  void SetCastleController(engine::Ref<Castle::CastleController> castle) { castle_ = castle; }

  // The main camera's scene object.
  engine::SceneObject* GetCamera() const { return camera_.Get(); }
  void SetCamera(engine::Ref<engine::SceneObject> camera) { camera_ = camera; }

  // Days survived by the game that ended last in this run of the application; 0 before.
  int BestResult() const { return bestResult_; }
  void SetBestResult(int days) { bestResult_ = days; }

  // Where the hero is placed at level start, after death and after a fall.
  engine::SceneObject* PlayerSpownPosition() const { return spawn_.Get(); }
  void SetPlayerSpownPosition(engine::Ref<engine::SceneObject> spawn) { spawn_ = spawn; }

  ResourceType ResourceOfTheDay() const { return resourceOfTheDay_; }
  void SetResourceOfTheDay(ResourceType type) { resourceOfTheDay_ = type; }

  // The object world-space bars turn to face.
  engine::SceneObject* GetWorldUiTarget() const { return worldUiTarget_.Get(); }
  void SetWorldUiTarget(engine::Ref<engine::SceneObject> target) { worldUiTarget_ = target; }

  // Empties the resource registry; the references and values above stay.
  void ClearDependency();
  // Appends `resource` unless it is registered already (null is ignored). Nodes are never removed:
  // an exhausted node is skipped by its state, a destroyed one because its reference reads null.
  void RegisterResource(ResourcesCode::ResourceNode* resource);
  // Whether a registered node of `type` is Available.
  bool HasFreeResource(ResourceType type) const;
  // Picks an Available node of `type` for a workman at `position` and marks it Busy; null when
  // there is none. A candidate is measured at its own position, the current choice at its
  // contact point, and a candidate wins only when strictly nearer.
  ResourcesCode::ResourceNode* GetResource(ResourceType type, glm::vec3 position);

  const std::vector<engine::Ref<ResourcesCode::ResourceNode>>& Resources() const {
    return resources_;
  }

 private:
  engine::Ref<engine::SceneObject> joystick_;
  engine::Ref<PlayerCode::PlayerController> player_;
  engine::Ref<Environment::WorldController> world_;
  engine::Ref<Castle::CastleController> castle_;
  engine::Ref<engine::SceneObject> camera_;
  int bestResult_ = 0;
  engine::Ref<engine::SceneObject> spawn_;
  ResourceType resourceOfTheDay_ = ResourceType::None;
  engine::Ref<engine::SceneObject> worldUiTarget_;

  std::vector<engine::Ref<ResourcesCode::ResourceNode>> resources_;
  // Scratch of the last search: its candidates; keeps its capacity between calls.
  std::vector<ResourcesCode::ResourceNode*> tmpResArray_;
};

}  // namespace Common

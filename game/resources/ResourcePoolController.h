#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/ResourceType.h"

namespace engine {
class SceneObject;
}

namespace ResourcesCode {

class ResourceMover;
class ResourcesStorage;

// Flies pooled resource and coin pieces from a point to a (moving) target. Pieces are made per
// kind from the catalogue's piece templates when the pool is created and reused; a burst larger
// than the idle stock of a kind makes more, which stay. The pool never shrinks, and a request
// takes the first idle piece of the kind in the order the pieces were made.
//
// Requesters raise one of the three channels only when it has a handler: the pool attaches its
// handlers while it is enabled.
class ResourcePoolController : public engine::Component {
 public:
  // Called when a piece reaches its target.
  using Completion = std::function<void()>;

  // start, target, kind, completion, scale-at-end, delay in seconds (the pool holds pieces 0 s
  // whatever the delay)
  static inline engine::Channel<glm::vec3, engine::SceneObject&, Common::ResourceType,
                                const Completion&, bool, float>
      PlayResourceMoveWithJumpAction;
  // start, target, kind, completion, scale-at-end
  static inline engine::Channel<glm::vec3, engine::SceneObject&, Common::ResourceType,
                                const Completion&, bool>
      PlayResourceMoveAction;
  static inline engine::Channel<glm::vec3, engine::SceneObject&, Common::ResourceType,
                                const Completion&, bool>
      PlayResourceMoveDirectionAction;

  // Set up before the pool is created.
  const ResourcesStorage* resourcesStorageSO = nullptr;
  int poolStartCapacity = 10;

  // A hop up to a random point 3 units above the start, then homing.
  void PlayResourceWithJumpMove(glm::vec3 startPos, engine::SceneObject& target,
                                Common::ResourceType resourceType, const Completion& callback,
                                bool scaleEnd, float delay);
  // Straight to where the target is now, then homing.
  void PlayResourceMove(glm::vec3 startPos, engine::SceneObject& target,
                        Common::ResourceType resourceType, const Completion& callback,
                        bool scaleEnd);
  // A hop aimed toward the target, then homing.
  void PlayResourceMoveDirection(glm::vec3 startPos, engine::SceneObject& target,
                                 Common::ResourceType resourceType, const Completion& callback,
                                 bool scaleEnd);

  // Every piece ever made, in order of making.
  const std::vector<engine::Ref<ResourceMover>>& ResourceMovers() const { return resourceMovers_; }
  int CountOf(Common::ResourceType kind) const;
  // The first idle piece of the kind; a new one when all are busy. Null only when the catalogue
  // has no piece template for the kind (a configuration error, logged once per kind); such a
  // request is not shown and its completion runs at once, so no booking is lost.
  ResourceMover* GetFreeResource(Common::ResourceType kind);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CreatePool();
  ResourceMover* CreateNewResource(const std::string& templateName, Common::ResourceType kind);
  void Play(glm::vec3 startPos, engine::SceneObject& target, Common::ResourceType kind,
            const Completion& callback, bool scaleEnd, bool withJump, bool directionMove);
  void ReportMissing(Common::ResourceType kind);

  std::vector<engine::Ref<ResourceMover>> resourceMovers_;
  std::vector<Common::ResourceType> reportedMissing_;
};

}  // namespace ResourcesCode

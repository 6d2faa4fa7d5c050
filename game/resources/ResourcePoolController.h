#pragma once

#include <functional>
#include <glm/vec3.hpp>

#include "core/Channel.h"
#include "core/ResourceType.h"
#include "scene/Component.h"

namespace engine {
class SceneObject;
}

namespace ResourcesCode {

// Flies pooled resource and coin pieces from a point to a (moving) target.
class ResourcePoolController : public engine::Component {
 public:
  // Called when a piece reaches its target.
  using Completion = std::function<void()>;

  // start, target, kind, completion, scale-at-end, delay in seconds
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
};

}  // namespace ResourcesCode

#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"

namespace ResourcesCode {

// Drops reward coins that chase the hero and pay on contact.
class RewardController : public engine::Component {
 public:
  // One reward coin worth `value` coins at a world position.
  static inline engine::Channel<glm::vec3, int> PlayRewardAction;
};

}  // namespace ResourcesCode

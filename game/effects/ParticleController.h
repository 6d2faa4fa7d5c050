#pragma once

#include <glm/vec3.hpp>

#include "core/Channel.h"
#include "effects/ParticleType.h"
#include "scene/Component.h"

namespace Effects {

// Plays one-shot particle effects by type at a world position.
class ParticleController : public engine::Component {
 public:
  static inline engine::Channel<glm::vec3, ParticleType> PlayParticleAction;
};

}  // namespace Effects

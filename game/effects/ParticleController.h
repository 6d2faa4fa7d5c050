#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"
#include "game/effects/ParticleType.h"

namespace Effects {

// Plays one-shot particle effects by type at a world position.
class ParticleController : public engine::Component {
 public:
  static inline engine::Channel<glm::vec3, ParticleType> PlayParticleAction;
};

}  // namespace Effects

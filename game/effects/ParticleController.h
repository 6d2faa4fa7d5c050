#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/effects/ParticleObject.h"
#include "game/effects/ParticleType.h"

namespace Effects {

// Plays one-shot particle effects by type at a world position, from a pool of effect objects
// that grows on demand and never shrinks; ten shell bursts are made at start so invasions make
// none in the common case.
class ParticleController : public engine::Component {
 public:
  static inline engine::Channel<glm::vec3, ParticleType> PlayParticleAction;

  struct Template {
    ParticleType type = ParticleType::None;
    std::string name;  // the scene template that makes an effect object of that type
  };

  static constexpr int kPreparedShellBursts = 10;

  // Set up before the controller is created: one template per type.
  std::vector<Template> particles;

  void PlayParticle(glm::vec3 position, ParticleType particleType);

  const std::vector<engine::Ref<ParticleObject>>& ParticleObjects() const {
    return particleObjects_;
  }
  size_t BusyCount() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  ParticleObject* Create(ParticleType type);
  ParticleObject* TakeFree(ParticleType type);

  std::vector<engine::Ref<ParticleObject>> particleObjects_;
  bool reportedMissing_ = false;
};

}  // namespace Effects

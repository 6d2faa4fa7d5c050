#pragma once

#include "engine/routine/Wait.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/effects/ParticleType.h"

namespace engine {
class ParticleSystem;
}

namespace Effects {

// One pooled particle effect: a particle system on a child object that is shown only while the
// effect plays. Busy from Play() for the system's duration, in real time, so a game frozen by
// an ad still frees its effects.
class ParticleObject : public engine::Component {
 public:
  ParticleType particleType = ParticleType::None;
  engine::Ref<engine::ParticleSystem> particleEffect;

  ParticleType Type() const { return particleType; }
  bool IsBusy() const { return isBusy_; }

  // Shows the effect object and starts a fresh burst; a burst still playing starts over.
  void Play();

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  engine::Routine PlayFor();
  void Hide();

  engine::RoutineHandle playing_;
  bool isBusy_ = false;
};

}  // namespace Effects

/*
 * Shows the particle system for one burst while a routine waits out its duration, then hides it
 * and marks the effect free.
 */
#include "game/effects/ParticleObject.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace Effects {

void ParticleObject::Awake() {
  Hide();
}

void ParticleObject::Hide() {
  if (engine::ParticleSystem* system = particleEffect.Get()) {
    system->Owner().SetActive(false);
  }
  isBusy_ = false;
}

void ParticleObject::Play() {
  engine::ParticleSystem* system = particleEffect.Get();
  if (system == nullptr) {
    return;
  }
  // The earlier burst's timer must end first, or it would hide the new burst too soon.
  StopRoutine(playing_);
  system->Owner().SetActive(true);
  system->Play();
  playing_ = StartRoutine(PlayFor());
}

engine::Routine ParticleObject::PlayFor() {
  isBusy_ = true;
  co_await engine::Wait::RealSeconds(particleEffect->Emitter().duration);
  playing_.Forget();
  Hide();
}

// Switched off mid-burst, the effect is free again and hidden.
void ParticleObject::OnDisable() {
  Hide();
}

}  // namespace Effects

/*
 * Keeps an unordered list of the playing particle systems and steps them with unscaled frame time.
 * Systems enter through Add and leave through Remove or when their Step reports no particles left.
 * The list and each system's stepped_ flag must change together, since Add and Remove trust the
 * flag.
 */
#include "engine/particles/ParticleWorld.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace engine {

ParticleWorld::ParticleWorld(Scene& scene) : FrameSystem(FramePlaces::kParticles), scene_(scene) {
  systems_.reserve(kInitialSystems);
  scene_.AddSystem(*this);
}

ParticleWorld::~ParticleWorld() {
  scene_.RemoveSystem(*this);
}

void ParticleWorld::Add(ParticleSystem& system) {
  if (!system.stepped_) {
    system.stepped_ = true;
    systems_.push_back(&system);
  }
}

void ParticleWorld::Remove(ParticleSystem& system) {
  if (!system.stepped_) {
    return;
  }
  system.stepped_ = false;
  systems_.erase(std::find(systems_.begin(), systems_.end(), &system));
}

void ParticleWorld::SetSimulated(bool simulated) {
  simulated_ = simulated;
  if (!simulated_) {
    // Clear calls back into Remove, which shortens systems_, so the loop ends and no iterator is
    // held across the call.
    while (!systems_.empty()) {
      systems_.back()->Clear();
    }
  }
}

void ParticleWorld::StepFrame(const Time& time) {
  Step(time.UnscaledDeltaTime());
}

void ParticleWorld::Step(float seconds) {
  for (size_t i = 0; i < systems_.size();) {
    if (systems_[i]->Step(seconds)) {
      ++i;
      continue;
    }
    // The flag is reset before the slot is overwritten; otherwise the finished system could not
    // enrol again on its next Play.
    systems_[i]->stepped_ = false;
    systems_[i] = systems_.back();
    systems_.pop_back();
  }
}

size_t ParticleWorld::LiveParticles() const {
  size_t count = 0;
  for (const ParticleSystem* system : systems_) {
    count += system->Particles().size();
  }
  return count;
}

}  // namespace engine

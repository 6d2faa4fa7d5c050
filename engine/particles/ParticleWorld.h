#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/FrameSystem.h"

namespace engine {

class ParticleSystem;
class Scene;

// Moves the scene's live particle systems once a frame, at FramePlaces::kParticles (after the
// tweens and the animators), by the frame's real time. Reach it as
// scene.Service<engine::ParticleWorld>(); systems join when they play and leave when their last
// particle dies or they are switched off.
class ParticleWorld : public FrameSystem {
 public:
  static constexpr size_t kInitialSystems = 64;

  explicit ParticleWorld(Scene& scene);
  ~ParticleWorld() override;
  ParticleWorld(const ParticleWorld&) = delete;
  ParticleWorld& operator=(const ParticleWorld&) = delete;

  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);
  void StepFrame(const Time& time) override;
  // Moves every live system on by `seconds` now.
  void Step(float seconds);

  // Whether bursts are made and moved at all. A run that draws nothing (headless) turns it off:
  // a burst played then has no particles, and nothing the game does changes (bursts draw from a
  // source of their own).
  void SetSimulated(bool simulated);
  bool Simulated() const { return simulated_; }

  size_t LiveSystems() const { return systems_.size(); }
  size_t LiveParticles() const;

 private:
  Scene& scene_;
  std::vector<ParticleSystem*> systems_;
  bool simulated_ = true;
};

}  // namespace engine

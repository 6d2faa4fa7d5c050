#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Component.h"

namespace engine {

// A burst of particles at its object's position. Play() gives birth to the emitter's count of
// particles; the scene's ParticleWorld moves them every frame by real time (a frozen game still
// shows its bursts through) until the last has died. Particles live in world space: moving the
// object afterwards does not drag them along. Storage for one burst is made when the system is
// created, so playing and stepping allocate nothing.
class ParticleSystem : public Component {
 public:
  struct Particle {
    glm::vec3 position;
    float age;
    glm::vec3 velocity;
    float life;
    float size;       // now, from the emitter's size over life
    glm::vec4 color;  // now, from the emitter's colour over life
  };

  explicit ParticleSystem(const ParticleEmitter& emitter) : emitter_(emitter) {}

  const ParticleEmitter& Emitter() const { return emitter_; }
  // Starts a fresh burst (what is left of the last one goes).
  void Play();
  void Clear();
  bool IsAlive() const { return !particles_.empty(); }
  const std::vector<Particle>& Particles() const { return particles_; }

  // Moves every particle on by `seconds`; false once none is left.
  bool Step(float seconds);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  friend class ParticleWorld;

  void Shade(Particle& particle) const;

  ParticleEmitter emitter_;
  std::vector<Particle> particles_;
  bool stepped_ = false;  // in the ParticleWorld's list
};

}  // namespace engine

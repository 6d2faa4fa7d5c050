#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Gradient.h"

namespace engine {

// How one burst of particles looks and moves: the type data a ParticleSystem plays. Ranges are
// {min, max}; each particle draws its own value from them.
struct ParticleEmitter {
  int count = 24;                  // particles in one burst
  float duration = 1;              // seconds the effect is in use (at least its longest life)
  glm::vec2 lifetime{0.4f, 0.8f};  // seconds each particle lives
  glm::vec2 speed{2, 5};           // world units per second at birth
  float spread = 60;            // degrees from straight up a particle may leave at; 180: all round
  float radius = 0.1f;          // particles are born within this distance of the centre
  float gravity = -9.8f;        // added to the upward speed every second
  float drag = 1;               // share of the speed lost per second
  glm::vec2 size{0.3f, 0.05f};  // world size at birth and at death
  Gradient colour;              // over each particle's life, alpha included
  bool additive = false;        // glows: adds its light instead of covering what is behind
};

}  // namespace engine

/*
 * Simulates one burst of particles for its owner. Play fills particles_ and enrols the system with
 * the scene's ParticleWorld, which calls Step until it returns false. Shade derives size and
 * colour from age, at birth and after each move. The stepped_ flag, shared with ParticleWorld,
 * says whether the system is listed there, so a replay does not enrol it twice.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/particles/ParticleWorld.h"
#include "engine/scene/PerScene.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr float kDegrees = 3.14159265f / 180.0f;

// A direction within `spread` degrees of straight up, evenly over the cap of the sphere.
glm::vec3 Direction(Random& random, float spread) {
  // Equal slices of a sphere's height have equal area, so an even draw of y spreads directions
  // evenly. A spread of 60 gives y from 0.5 to 1; 180 gives -1 to 1.
  const float lowest = std::cos(std::clamp(spread, 0.0f, 180.0f) * kDegrees);
  const float y = random.Range(lowest, 1.0f);
  const float around = random.Range(0.0f, 360.0f) * kDegrees;
  const float flat = std::sqrt(std::max(0.0f, 1 - y * y));
  return {flat * std::cos(around), y, flat * std::sin(around)};
}

float Between(Random& random, const glm::vec2& range) {
  return random.Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

// Bursts draw from a source of their own, one per scene: how many particles fly, or whether they
// are shown at all, never changes what the game's own random source gives the game.
struct BurstRandom {
  Random random{0x9A27};
};

}  // namespace

void ParticleSystem::Awake() {
  particles_.reserve(static_cast<size_t>(std::max(emitter_.count, 0)));
}

void ParticleSystem::Play() {
  ParticleWorld& world = GetScene().Service<ParticleWorld>();
  if (!world.Simulated()) {
    particles_.clear();
    return;
  }
  Random& random = PerScene<BurstRandom>::Of(GetScene()).random;
  const glm::vec3 centre = Owner().Position();
  particles_.clear();
  for (int i = 0; i < emitter_.count; ++i) {
    const glm::vec3 direction = Direction(random, emitter_.spread);
    Particle p{};
    p.position = centre + direction * random.Range(0.0f, emitter_.radius);
    p.velocity = direction * Between(random, emitter_.speed);
    // Shade divides by life, so it must stay above zero.
    p.life = std::max(Between(random, emitter_.lifetime), 1e-3f);
    Shade(p);
    particles_.push_back(p);
  }
  if (!particles_.empty() && !stepped_) {
    world.Add(*this);
  }
}

void ParticleSystem::Clear() {
  particles_.clear();
  if (stepped_) {
    GetScene().Service<ParticleWorld>().Remove(*this);
  }
}

void ParticleSystem::OnDisable() {
  Clear();
}

void ParticleSystem::Shade(Particle& p) const {
  const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
  p.size = emitter_.size.x + (emitter_.size.y - emitter_.size.x) * t;
  const Color c = emitter_.colour.Evaluate(t);
  p.color = {c.r, c.g, c.b, c.a};
}

bool ParticleSystem::Step(float seconds) {
  // With drag 2, a step of 0.1 s keeps 0.8 of the velocity. Past 0.5 s the share would turn
  // negative and reverse the motion, hence the floor.
  const float keep = std::max(0.0f, 1 - emitter_.drag * seconds);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += seconds;
    if (p.age >= p.life) {
      // The last particle fills the gap and i stays put, so the moved one is still stepped in this
      // pass.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity.y += emitter_.gravity * seconds;
    p.velocity *= keep;
    p.position += p.velocity * seconds;
    Shade(p);
    ++i;
  }
  return !particles_.empty();
}

}  // namespace engine

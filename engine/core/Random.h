#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The game's one seeded random source (xoshiro128**). The same seed and the same input make the
// same run. Ranges follow the usual engine rules: an integer range excludes its upper bound, a
// float range includes both ends.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }

  // The source of the active scene's run (RunContext): each scene draws from its own.
  static Random& Global();

  void Seed(uint64_t seed);
  uint32_t NextUInt();
  // Integer in [min, max); returns min when max <= min.
  int Range(int min, int max);
  // Float in [min, max].
  float Range(float min, float max);
  // Float in [0, 1].
  float Value();
  glm::vec2 InsideUnitCircle();
  glm::vec3 InsideUnitSphere();
  glm::vec3 OnUnitSphere();

 private:
  uint32_t state_[4];
};

}  // namespace engine

/*
 * Expands one 64-bit seed into four state words and derives numbers, disc points and sphere points
 * from the same 32-bit draw. Each draw advances the state, so an added or dropped call shifts the
 * results after it. An integer range with max <= min draws nothing.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/RunContext.h"

namespace engine {
namespace {

uint32_t Rotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

Random& Random::Global() {
  return RunContext::Current().random;
}

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  for (int i = 0; i < 4; i += 2) {
    // Successive outputs differ, so the four words cannot all be zero, a state the generator would
    // never leave.
    uint64_t v = SplitMix(x);
    state_[i] = static_cast<uint32_t>(v);
    state_[i + 1] = static_cast<uint32_t>(v >> 32);
  }
}

uint32_t Random::NextUInt() {
  const uint32_t result = Rotl(state_[1] * 5, 7) * 9;
  // Taken before state_[1] changes below.
  const uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 11);
  return result;
}

int Random::Range(int min, int max) {
  if (max <= min) {
    return min;
  }
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // The high half of the product scales the draw: for Range(0, 10), 0x80000000 gives 5 and the
  // largest draw gives 9.
  return static_cast<int>(min +
                          static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

float Random::Value() {
  return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

glm::vec2 Random::InsideUnitCircle() {
  // Uniform over the disc: the square root keeps the density flat towards the rim.
  const float angle = Value() * 6.28318530718f;
  const float radius = std::sqrt(Value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

glm::vec3 Random::OnUnitSphere() {
  const float z = Range(-1.0f, 1.0f);
  const float angle = Value() * 6.28318530718f;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec3 Random::InsideUnitSphere() {
  // Volume grows with the radius cubed; the cube root keeps points from crowding the centre.
  return OnUnitSphere() * std::cbrt(Value());
}

}  // namespace engine

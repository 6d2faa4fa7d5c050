#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/tween/Easing.h"

namespace engine {

// The path of a shake: `segments` straight runs through random points around the start, each
// roughly opposite the one before (within `randomness` degrees), the last run returning to the
// start exactly. With fade-out every point is nearer than the one before. The points come from
// a seed, so nothing is stored: the two ends of the current run are cached and the rest are
// regenerated when the playhead moves back.
class TweenShake {
 public:
  static constexpr int kMaxSegments = 1000;

  // `vibrato` is runs per second (at least two runs in all).
  void Setup(float duration, const glm::vec3& strength, int vibrato, float randomness, bool fadeOut,
             uint32_t seed);
  // Offset from the start at loop-local progress t in [0, 1]; each run is eased by `ease`.
  glm::vec3 Offset(float t, Ease ease);
  int Segments() const { return segments_; }

 private:
  void Restart();
  void Advance();  // moves the cache one run on
  float NextFloat(float min, float max);

  glm::vec3 strength_{0, 0, 0};
  float randomness_ = 90;
  uint32_t seed_ = 1;
  int segments_ = 2;
  bool fadeOut_ = true;
  // Cache: run `segment_` goes from `from_` to `to_`; `angle_` is the direction angle of `to_`.
  int segment_ = -1;
  glm::vec3 from_{0, 0, 0};
  glm::vec3 to_{0, 0, 0};
  float angle_ = 0;
  uint32_t state_ = 1;
};

}  // namespace engine

/*
 * Builds a shake offset from a chain of eased runs between pseudo-random points, the first leaving
 * zero and the last heading back to it. Setup comes first; Offset then maps progress to a run and
 * advances the chain that far, replaying it from the seed when progress goes backwards.
 */
#include "engine/tween/TweenShake.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace engine {

void TweenShake::Setup(float duration, const glm::vec3& strength, int vibrato, float randomness,
                       bool fadeOut, uint32_t seed) {
  strength_ = strength;
  randomness_ = std::clamp(randomness, 0.0f, 180.0f);
  // Xorshift never leaves a zero state, so a zero seed is replaced.
  seed_ = seed == 0 ? 0x9E3779B9u : seed;
  fadeOut_ = fadeOut;
  const float runs = std::max(0.0f, duration) * static_cast<float>(std::max(0, vibrato));
  // At least two runs: one out, one back. 0.5 s at vibrato 10 gives 5.
  segments_ = std::clamp(static_cast<int>(runs), 2, kMaxSegments);
  segment_ = -1;
}

float TweenShake::NextFloat(float min, float max) {
  // xorshift32: tiny, and enough for the look of a shake.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // 24 bits fit a float exactly, keeping unit below 1.
  const float unit = static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
  return min + (max - min) * unit;
}

void TweenShake::Restart() {
  state_ = seed_;
  segment_ = -1;
  to_ = {0, 0, 0};
  angle_ = NextFloat(0, 360);
  Advance();
}

void TweenShake::Advance() {
  ++segment_;
  from_ = to_;
  if (segment_ >= segments_ - 1) {
    to_ = {0, 0, 0};
    return;
  }
  if (segment_ > 0) {
    angle_ = angle_ - 180 + NextFloat(-randomness_, randomness_);
  }
  const float turn = glm::radians(NextFloat(-randomness_, randomness_));
  const float a = glm::radians(angle_);
  // A direction in the XY plane, then turned about the up axis.
  const glm::vec3 flat{std::cos(a), std::sin(a), 0};
  const glm::vec3 dir{flat.x * std::cos(turn), flat.y, -flat.x * std::sin(turn)};
  // With 5 runs the fades are 1, 0.8, 0.6, 0.4; the last run targets zero.
  const float fade =
      fadeOut_ ? 1 - static_cast<float>(segment_) / static_cast<float>(segments_) : 1.0f;
  to_ = dir * strength_ * fade;
}

glm::vec3 TweenShake::Offset(float t, Ease ease) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float scaled = t * static_cast<float>(segments_);
  // At t = 1 this stays on the last run, with local at 1.
  const int wanted = std::min(static_cast<int>(scaled), segments_ - 1);
  if (segment_ < 0 || wanted < segment_) {
    Restart();
  }
  while (segment_ < wanted) {
    Advance();
  }
  const float local = Easing::Evaluate(ease, scaled - static_cast<float>(wanted));
  return from_ + (to_ - from_) * local;
}

}  // namespace engine

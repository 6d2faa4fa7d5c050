/*
 * Stateless helpers for stepping, blending and rotation, with angles taken and returned in
 * degrees. Degenerate input such as a zero-length vector or an empty range is caught before it
 * reaches a division.
 */
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

float MathUtil::MoveTowards(float current, float target, float maxDelta) {
  // Landing on the target prevents overshoot: from 9 towards 10 with a step of 3 gives 10, not 12.
  if (std::fabs(target - current) <= maxDelta) {
    return target;
  }
  return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MathUtil::MoveTowards(const glm::vec3& current, const glm::vec3& target,
                                float maxDistance) {
  const glm::vec3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDistance || distance < kEpsilon) {
    return target;
  }
  return current + delta / distance * maxDistance;
}

// Builds a basis whose z axis is forward, with x from up cross forward and y completing it. A
// forward of almost no length gives the identity.
glm::quat MathUtil::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  const float length = glm::length(forward);
  if (length < kEpsilon) {
    return glm::quat(1, 0, 0, 0);
  }
  const glm::vec3 f = forward / length;
  glm::vec3 r = glm::cross(up, f);
  if (glm::length(r) < kEpsilon) {
    // Looking straight along the up hint: pick any right vector.
    r = glm::cross(glm::vec3(1, 0, 0), f);
    if (glm::length(r) < kEpsilon) {
      r = glm::cross(glm::vec3(0, 0, 1), f);
    }
  }
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);
  return glm::normalize(glm::quat_cast(basis));
}

float MathUtil::Angle(const glm::quat& a, const glm::quat& b) {
  // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
  // half the angle: 0.7071 gives 45, doubled to 90 degrees.
  const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  return d > 1.0f - kEpsilon ? 0.0f : glm::degrees(std::acos(d) * 2.0f);
}

float MathUtil::Angle(const glm::vec3& a, const glm::vec3& b) {
  const float denominator = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denominator < 1e-15f) {
    return 0.0f;
  }
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)));
}

glm::quat MathUtil::RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  // Angle returns exactly 0 for nearly equal rotations, which avoids dividing by it below. At 90
  // degrees apart, a limit of 30 gives a slerp factor of 1/3.
  if (angle == 0.0f) {
    return to;
  }
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

glm::quat MathUtil::Euler(const glm::vec3& degrees) {
  // The engine's order: Z first, then X, then Y.
  const glm::quat x = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
  const glm::quat y = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
  const glm::quat z = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
  return y * x * z;
}

glm::vec3 MathUtil::EulerAngles(const glm::quat& q) {
  // Inverse of Euler() for the Y * X * Z order, each angle in [0, 360).
  const glm::mat3 m = glm::mat3_cast(q);
  // In this order m[2][1] is -sin(x); rounding may push it just past 1, where asin gives NaN.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0;
  float z = 0;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same axis, so z stays 0 and y takes
    // the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  auto wrap = [](float radians) {
    float d = std::fmod(glm::degrees(radians), 360.0f);
    // For example, -90 becomes 270.
    return d < 0 ? d + 360.0f : d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

float MathUtil::Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}

float MathUtil::InverseLerp(float a, float b, float value) {
  return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

float MathUtil::Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

// Follows a damped spring whose speed lives in velocity, so the caller must keep that variable
// between calls.
float MathUtil::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                           float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step reached or passed the target: from 0 towards 10, an output of 10.4 is
  // returned as 10 with velocity 0.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = deltaTime > 0 ? (output - target) / deltaTime : 0.0f;
  }
  return output;
}

}  // namespace engine

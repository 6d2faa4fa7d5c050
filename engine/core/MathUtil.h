#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The engine's usual vector and rotation helpers. Angles are in degrees, as in the editor data.
class MathUtil {
 public:
  static constexpr float kEpsilon = 1e-5f;

  static float MoveTowards(float current, float target, float maxDelta);
  static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target,
                               float maxDistance);
  // Rotation looking along `forward` (+Z is forward) with `up` as the up hint. A zero forward
  // gives the identity.
  static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
  // Turns `from` towards `to` by at most `maxDegrees`; never overshoots.
  static glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
  // Unsigned angle between two rotations, in degrees.
  static float Angle(const glm::quat& a, const glm::quat& b);
  // Unsigned angle between two directions, in degrees (0 when either is zero).
  static float Angle(const glm::vec3& a, const glm::vec3& b);
  static glm::quat Euler(const glm::vec3& degrees);
  static glm::vec3 EulerAngles(const glm::quat& rotation);
  static float Lerp(float a, float b, float t);
  static float InverseLerp(float a, float b, float value);
  static float Clamp01(float value);
  // Critically damped spring towards `target`, as the engine's SmoothDamp.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                          float deltaTime);
};

}  // namespace engine

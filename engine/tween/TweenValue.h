/*
 * Carries values of one to four floats in a glm::vec4 and reads them back component by component.
 * Components a type lacks are packed as zero and ignored on the way out, so Unpack(Pack(v)) gives
 * v again.
 */
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"

namespace engine {

// How a value type a tween can drive is packed into the four floats the tween engine works in.
template <typename T>
struct TweenValue;

// The general template has no body, so a type without a specialization here fails to compile.
template <>
struct TweenValue<float> {
  static glm::vec4 Pack(float v) { return {v, 0, 0, 0}; }
  static float Unpack(const glm::vec4& v) { return v.x; }
};

template <>
struct TweenValue<glm::vec2> {
  static glm::vec4 Pack(const glm::vec2& v) { return {v.x, v.y, 0, 0}; }
  static glm::vec2 Unpack(const glm::vec4& v) { return {v.x, v.y}; }
};

template <>
struct TweenValue<glm::vec3> {
  static glm::vec4 Pack(const glm::vec3& v) { return {v.x, v.y, v.z, 0}; }
  static glm::vec3 Unpack(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};

template <>
struct TweenValue<glm::vec4> {
  static glm::vec4 Pack(const glm::vec4& v) { return v; }
  static glm::vec4 Unpack(const glm::vec4& v) { return v; }
};

// A colour fills all four floats, alpha in w.
template <>
struct TweenValue<Color> {
  static glm::vec4 Pack(const Color& c) { return {c.r, c.g, c.b, c.a}; }
  static Color Unpack(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

}  // namespace engine

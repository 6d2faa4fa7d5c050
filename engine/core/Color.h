#pragma once

namespace engine {

// Linear RGBA colour with components in [0, 1] (values outside are kept, as the engine does).
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static Color Lerp(const Color& a, const Color& b, float t);
  // a + (b − a) × t, t taken as it is (beyond [0, 1] it extrapolates).
  static Color LerpUnclamped(const Color& a, const Color& b, float t);
  // Parses "#RRGGBB" or "#RRGGBBAA"; returns false on anything else.
  static bool FromHex(const char* text, Color& out);

  bool operator==(const Color&) const = default;
};

}  // namespace engine

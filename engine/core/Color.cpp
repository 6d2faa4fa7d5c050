/*
 * Blends colours channel by channel and reads them from hex text. Lerp only limits t and leaves
 * the arithmetic to LerpUnclamped.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cstring>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
  return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}
}  // namespace

bool Color::FromHex(const char* text, Color& out) {
  if (text == nullptr || text[0] != '#') {
    return false;
  }
  const size_t length = std::strlen(text + 1);
  if (length != 6 && length != 8) {
    return false;
  }
  // Alpha stays 1 when the text has just six digits.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < length / 2; ++i) {
    const int hi = HexDigit(text[1 + 2 * i]);
    const int lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) {
      // Nothing has been written to out yet, so a bad digit leaves the caller's colour as it was.
      return false;
    }
    // Two digits make one byte: "80" is 8 * 16 + 0 = 128, or about 0.502.
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace engine

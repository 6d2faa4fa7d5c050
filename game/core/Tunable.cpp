/*
 * Writes numbers, colours and ranges as text for the asset reference, where Tunable puts them into
 * its lines. The signs are written as UTF-8 bytes, so the results are meant for reading, not for
 * parsing back.
 */
#include "game/core/Tunable.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace Common::TunableText {

std::string Number(double value, bool whole) {
  std::string text;
  if (whole) {
    text = std::to_string(static_cast<long long>(value));
  } else {
    char buffer[32];
    // Narrowed to float first: 0.01f held in a double would otherwise print as
    // 0.009999999776482582 instead of 0.01.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    text.assign(buffer, result.ptr);
  }
  if (!text.empty() && text.front() == '-') {
    text.replace(0, 1, "\xE2\x88\x92");  // the minus sign
  }
  return text;
}

std::string Colour(const engine::Color& colour) {
  // Adding a half rounds to the nearest byte: 0.5 gives 128, written 80. Channels must lie within
  // 0 to 1 to fit two digits.
  const auto byte = [](float channel) { return static_cast<unsigned>(channel * 255.0f + 0.5f); };
  char buffer[16];
  if (colour.a >= 1.0f) {
    std::snprintf(buffer, sizeof buffer, "\"#%02X%02X%02X\"", byte(colour.r), byte(colour.g),
                  byte(colour.b));
  } else {
    std::snprintf(buffer, sizeof buffer, "\"#%02X%02X%02X%02X\"", byte(colour.r), byte(colour.g),
                  byte(colour.b), byte(colour.a));
  }
  return buffer;
}

std::string Range(double min, double max, bool whole) {
  // A bound equal to the type's limit means an open side. The exact comparison works because int
  // and float limits convert to double without loss.
  const double lowest = whole ? static_cast<double>(std::numeric_limits<int>::lowest())
                              : static_cast<double>(std::numeric_limits<float>::lowest());
  const double highest = whole ? static_cast<double>(std::numeric_limits<int>::max())
                               : static_cast<double>(std::numeric_limits<float>::max());
  const bool low = min != lowest;
  const bool high = max != highest;
  if (low && high) {
    return Number(min, whole) + "\xE2\x80\x93" + Number(max, whole);  // an en dash
  }
  if (low) {
    return "\xE2\x89\xA5 " + Number(min, whole);
  }
  if (high) {
    return "\xE2\x89\xA4 " + Number(max, whole);
  }
  return {};
}

std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) {
    text += text.empty() ? part : ", " + part;
  }
  return text;
}

}  // namespace Common::TunableText

namespace Common {

void AssignGradient(engine::Gradient& out, engine::Color from, engine::Color to) {
  out = engine::Gradient(from, to);
}

}  // namespace Common

#pragma once

#include <chrono>
#include <string>

namespace engine {

// A moment as UTC date and time to the second, the two ways the game writes one. A moment the
// platform cannot break into a calendar date reads "unknown-time".
class UtcText {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // "20260101T093000Z": fit for the tail of a file or key name (a damaged file set aside, a save
  // kept before an import).
  static std::string Compact(TimePoint time);
  // "2026-01-01T09:30:00Z": for lines that people and tools read (the analytics file).
  static std::string Extended(TimePoint time);

  static std::string CompactNow() { return Compact(std::chrono::system_clock::now()); }
  static std::string ExtendedNow() { return Extended(std::chrono::system_clock::now()); }

 private:
  static std::string Format(TimePoint time, const char* format);
};

}  // namespace engine

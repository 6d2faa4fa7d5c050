/*
 * Formats a moment through one helper, so both layouts share UTC and the same fallback text.
 */
#include "engine/core/UtcText.h"

#include <ctime>

namespace engine {

std::string UtcText::Compact(TimePoint time) {
  return Format(time, "%Y%m%dT%H%M%SZ");
}

std::string UtcText::Extended(TimePoint time) {
  return Format(time, "%Y-%m-%dT%H:%M:%SZ");
}

std::string UtcText::Format(TimePoint time, const char* format) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm parts{};
  char text[32];
  // strftime returns 0 when the buffer is too small; the longer layout needs 21 bytes with a
  // four-digit year.
  if (gmtime_r(&seconds, &parts) == nullptr ||
      std::strftime(text, sizeof(text), format, &parts) == 0) {
    return "unknown-time";
  }
  return text;
}

}  // namespace engine

/*
 * Swaps in a sink that stores lines and later restores the one it found, so nested captures must
 * end in reverse order.
 */
#include "engine/core/LogCapture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture() : previous_(Log::CurrentSink()) {
  // Lets warnings already written once appear again in this capture.
  Log::ForgetRepeats();
  Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() {
  Log::SetSink(previous_);
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

size_t LogCapture::Count(std::string_view text) const {
  return static_cast<size_t>(
      std::count_if(lines_.begin(), lines_.end(),
                    [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

}  // namespace engine

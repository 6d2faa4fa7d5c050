#pragma once

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Keeps every log line written while it lives and restores the previous sink when it goes.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  Log::Sink previous_;
};

}  // namespace engine

/*
 * Keeps reported events in a list in call order. Sending only marks them, so they stay readable
 * afterwards, and the buffered count is the number still unmarked.
 */
#include "engine/platform/MemoryAnalyticsSink.h"

namespace engine {

// The list may hold a key twice; the first entry decides, even when it is not a text.
std::string MemoryAnalyticsSink::Event::Text(std::string_view key) const {
  for (const auto& [parameter, value] : parameters) {
    if (parameter == key) {
      const auto* text = std::get_if<std::string>(&value);
      return text != nullptr ? *text : std::string();
    }
  }
  return {};
}

bool MemoryAnalyticsSink::Event::Has(std::string_view key) const {
  for (const auto& entry : parameters) {
    if (entry.first == key) {
      return true;
    }
  }
  return false;
}

void MemoryAnalyticsSink::ReportEvent(std::string_view name, const Parameters& parameters) {
  events_.push_back({std::string(name), parameters, false});
}

void MemoryAnalyticsSink::SendEventsBuffer() {
  // Counted even when no event is waiting.
  ++flushes_;
  for (auto& event : events_) {
    event.sent = true;
  }
}

size_t MemoryAnalyticsSink::BufferedCount() const {
  size_t count = 0;
  for (const auto& event : events_) {
    count += event.sent ? 0 : 1;
  }
  return count;
}

// The reachability setting is left as it was.
void MemoryAnalyticsSink::Clear() {
  events_.clear();
  flushes_ = 0;
}

}  // namespace engine

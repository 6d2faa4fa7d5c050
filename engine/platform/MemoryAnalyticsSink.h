#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/AnalyticsSink.h"

namespace engine {

// Keeps every reported event in memory: the headless twin of the analytics service.
class MemoryAnalyticsSink : public AnalyticsSink {
 public:
  struct Event {
    std::string name;
    Parameters parameters;
    bool sent = false;  // a SendEventsBuffer call has passed it on

    // The text of a parameter; empty when absent or not a text.
    std::string Text(std::string_view key) const;
    bool Has(std::string_view key) const;
  };

  void ReportEvent(std::string_view name, const Parameters& parameters) override;
  void SendEventsBuffer() override;
  bool IsNetworkReachable() const override { return reachable_; }

  void SetNetworkReachable(bool reachable) { reachable_ = reachable; }
  const std::vector<Event>& Events() const { return events_; }
  size_t FlushCount() const { return flushes_; }
  size_t BufferedCount() const;
  void Clear();

 private:
  std::vector<Event> events_;
  size_t flushes_ = 0;
  bool reachable_ = true;
};

}  // namespace engine

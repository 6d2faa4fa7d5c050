#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// An analytics event service: events are reported by name with a string-keyed parameter map and
// kept in a buffer until the game asks for them to be sent.
class AnalyticsSink {
 public:
  // Values are texts, except for flags such as network reachability.
  using Value = std::variant<std::string, bool>;
  // Parameters in insertion order.
  using Parameters = std::vector<std::pair<std::string, Value>>;

  virtual ~AnalyticsSink() = default;

  virtual void ReportEvent(std::string_view name, const Parameters& parameters) = 0;
  // Sends every buffered event now.
  virtual void SendEventsBuffer() = 0;
  // Whether the device can reach a network at the moment.
  virtual bool IsNetworkReachable() const = 0;
};

}  // namespace engine

#pragma once

namespace OrvanAdManager {

// The version of the publisher's SDK layer this ad code speaks to.
struct OrvanConfig {
  static constexpr const char* Version = "Version-3.0.1";
};

}  // namespace OrvanAdManager

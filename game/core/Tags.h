#pragma once

#include <string_view>

namespace Common {

// The fixed object tags trigger handlers compare, exactly and case-sensitively.
class Tags {
 public:
  static constexpr std::string_view PaymentZone = "PaymentZone";
  static constexpr std::string_view Player = "Player";
  static constexpr std::string_view Worker = "Worker";
  static constexpr std::string_view Enemy = "Enemy";

  static bool IsKnown(std::string_view tag);
};

}  // namespace Common

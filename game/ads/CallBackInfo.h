#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace OrvanAdManager {

// The content of a report from the ad SDK: a JSON object with the string members "type" (the
// two-digit kind code), "param" (the slot, decimal) and "msg" (free text, not read).
//
// Reports come from outside the game, so Parse accepts only that shape: a JSON object of at
// most kMaxBytes, "type" a string of digits, "param" a string of 1 to 9 decimal digits (a slot
// the game can hold), "msg", when present, a string. Anything else is refused with the reason.
struct CallBackInfo {
  static constexpr std::size_t kMaxBytes = 4096;

  std::string type;
  std::string param;
  std::string msg;

  // The report, or nothing with `error` saying what is wrong.
  static std::optional<CallBackInfo> Parse(std::string_view text, std::string& error);
  // The slot of a valid report's param.
  int Slot() const;
  // The report as the SDK sends it.
  std::string ToJson() const;
};

}  // namespace OrvanAdManager

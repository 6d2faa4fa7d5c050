/*
 * Turns the SDK's report text into a checked CallBackInfo and back into JSON. Parse tests size,
 * JSON syntax, object shape, member types and digits in that order; the first failure fills error
 * and returns nothing. Slot relies on those checks having passed.
 */
#include "game/ads/CallBackInfo.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace OrvanAdManager {
namespace {

// An empty text passes too, so Parse tests for empty separately.
bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The string member `key`; false with `error` set when it is missing or not a string.
bool StringMember(const nlohmann::json& report, const char* key, std::string& out,
                  std::string& error) {
  const auto found = report.find(key);
  if (found == report.end()) {
    error = std::string("no \"") + key + "\"";
    return false;
  }
  if (!found->is_string()) {
    error = std::string("\"") + key + "\" is not a string";
    return false;
  }
  out = found->get<std::string>();
  return true;
}

}  // namespace

std::optional<CallBackInfo> CallBackInfo::Parse(std::string_view text, std::string& error) {
  if (text.size() > kMaxBytes) {
    error = "longer than " + std::to_string(kMaxBytes) + " bytes";
    return std::nullopt;
  }
  // With exceptions turned off, bad syntax gives a discarded value instead of a throw.
  const nlohmann::json report = nlohmann::json::parse(text, nullptr, false);
  if (report.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  if (!report.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  CallBackInfo info;
  if (!StringMember(report, "type", info.type, error) ||
      !StringMember(report, "param", info.param, error)) {
    return std::nullopt;
  }
  if (info.type.empty() || info.type.size() > 4 || !AllDigits(info.type)) {
    error = "\"type\" is not a kind code";
    return std::nullopt;
  }
  // The limit of nine digits keeps Slot within a 32-bit int: 999999999 fits, 9999999999 would not.
  if (info.param.empty() || info.param.size() > 9 || !AllDigits(info.param)) {
    error = "\"param\" is not a slot number";
    return std::nullopt;
  }
  if (report.contains("msg") && !StringMember(report, "msg", info.msg, error)) {
    return std::nullopt;
  }
  return info;
}

// std::stoi throws on empty or non-numeric text, so call this only on a report that Parse
// accepted; "007" gives 7.
int CallBackInfo::Slot() const {
  return std::stoi(param);
}

// Invalid UTF-8 is replaced, because dump throws on it by default.
std::string CallBackInfo::ToJson() const {
  return nlohmann::json{{"type", type}, {"param", param}, {"msg", msg}}.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace OrvanAdManager

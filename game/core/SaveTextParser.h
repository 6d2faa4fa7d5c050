#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Common {

// Parses a stored save text into a JSON document, with nlohmann/json's strict parser (RFC 8259,
// UTF-8 checked, a leading byte-order mark dropped) and two rules of the save game's own:
//
// - Members of the top object whose key is not one of the save's keys are skipped, not kept, so
//   junk of any size or depth beside a save costs no memory; so are the contents of a top list.
// - An integer too large for 64 bits (written without fraction or exponent) is kept as the
//   nearest end of int64_t, so that a field reads it as out of range and clamps it, instead of
//   seeing a fraction.
//
// The parser never recurses: the depth of a text is limited only by its size.
class SaveTextParser {
 public:
  // False with a reason when `text` is not JSON; `document` is then left null.
  static bool Parse(std::string_view text, nlohmann::json& document, std::string& error);
};

}  // namespace Common

#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Common {

// Parses a stored save text into a JSON document, with nlohmann/json's strict parser (RFC 8259,
// UTF-8 checked, a leading byte-order mark dropped) and these rules of the save game's own:
//
// - Members of the top object whose key is not one of the save's keys are skipped, not kept, so
//   junk of any size or depth beside a save costs no memory; so are the contents of a top list.
// - An integer too large for 64 bits is kept as the nearest end of int64_t, so that a field reads
//   it as out of range and clamps it, instead of seeing a fraction. A whole number written with
//   an exponent and no point (1e30, 2E3) counts as such an integer. A number beyond a double's
//   range (1e400, which the library alone would refuse as not JSON) reads as 1e308, so it is such
//   an integer too.
// - A kept value nests at most kMaxDepth containers deep (a save needs four) and a kept object
//   names each key once; a text that breaks either is refused, so no reader, comparison or
//   message ever walks a value deeper than that, nor picks one of two values silently.
//
// The parser never recurses: skipped values may nest as deep as the text's size allows.
class SaveTextParser {
 public:
  static constexpr size_t kMaxDepth = 64;

  enum class Outcome { Parsed, NotJson, BreaksARule };

  // Anything but Parsed comes with a reason, and `document` is then left null.
  static Outcome Parse(std::string_view text, nlohmann::json& document, std::string& error);
};

}  // namespace Common

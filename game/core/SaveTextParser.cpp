#include "game/core/SaveTextParser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "game/core/SaveGameKeys.h"

namespace Common {
namespace {

using nlohmann::json;

bool IsSaveKey(std::string_view key) {
  const auto& keys = SaveGameKeys::kPlayerKeys;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Builds the document from the parser's events (nlohmann/json's SAX interface).
class DocumentBuilder {
 public:
  explicit DocumentBuilder(json& root) : root_(root) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(json::number_integer_t value) { return Put(value); }
  bool number_unsigned(json::number_unsigned_t value) {
    constexpr auto kMax = static_cast<json::number_unsigned_t>(std::numeric_limits<int64_t>::max());
    return Put(static_cast<int64_t>(std::min(value, kMax)));
  }
  bool number_float(json::number_float_t value, const json::string_t& written) {
    const bool whole = written.find('.') == json::string_t::npos && std::trunc(value) == value;
    if (!whole) {
      return Put(value);
    }
    // The library reads an integer of more than 64 bits as a float too.
    constexpr double kEdge = 9223372036854775808.0;  // 2^63
    if (value >= kEdge || value < -kEdge) {
      return Put(value < 0 ? std::numeric_limits<int64_t>::min()
                           : std::numeric_limits<int64_t>::max());
    }
    return Put(static_cast<int64_t>(value));
  }
  bool string(json::string_t& value) { return Put(std::move(value)); }
  bool binary(json::binary_t&) { return true; }

  bool start_object(std::size_t) { return Open(json::object()); }
  bool key(json::string_t& name) {
    if (skipping_ == 0) {
      pendingKey_ = std::move(name);
      skipNext_ = stack_.size() == 1 && !IsSaveKey(pendingKey_);
    }
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool end_array() { return Close(); }

  template <typename Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& error) {
    parseFailed_ = true;
    error_ = error.what();
    // "[json.exception.parse_error.101] parse error at ...": the reader wants the words only.
    if (const size_t bracket = error_.find("] "); error_.starts_with("[json") && bracket != npos) {
      error_.erase(0, bracket + 2);
    }
    return false;
  }

  const std::string& Error() const { return error_; }
  // The text is JSON so far but breaks one of the save's rules (depth, a key given twice).
  bool BrokeARule() const { return !parseFailed_ && !error_.empty(); }

 private:
  static constexpr size_t npos = std::string::npos;

  // Places a finished value where the text puts it; the slot it fills, or null when skipped or
  // refused (error_ says why).
  json* Place(json value) {
    if (skipping_ > 0 || std::exchange(skipNext_, false)) {
      return nullptr;
    }
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& parent = *stack_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    if (parent.contains(pendingKey_)) {
      error_ = "the key \"" + pendingKey_ + "\" is given twice in one object";
      return nullptr;
    }
    json& slot = parent[pendingKey_];
    slot = std::move(value);
    return &slot;
  }

  bool Put(json value) {
    Place(std::move(value));
    return error_.empty();
  }

  bool Open(json container) {
    const bool topList = stack_.empty() && container.is_array();
    if (skipping_ > 0) {
      ++skipping_;
      return true;
    }
    if (stack_.size() >= SaveTextParser::kMaxDepth) {
      error_ =
          "values nested more than " + std::to_string(SaveTextParser::kMaxDepth) + " levels deep";
      return false;
    }
    if (json* slot = Place(std::move(container)); slot != nullptr && !topList) {
      stack_.push_back(slot);
    } else {
      skipping_ = 1;  // not kept, or a top list: its contents are not kept
    }
    return error_.empty();
  }

  bool Close() {
    if (skipping_ > 0) {
      --skipping_;
    } else {
      stack_.pop_back();
    }
    return true;
  }

  json& root_;
  std::vector<json*> stack_;  // the open containers that are kept, innermost last
  size_t skipping_ = 0;       // depth inside a skipped value
  bool skipNext_ = false;     // the next value belongs to a key that is not kept
  std::string pendingKey_;
  std::string error_;
  bool parseFailed_ = false;
};

}  // namespace

SaveTextParser::Outcome SaveTextParser::Parse(std::string_view text, json& document,
                                              std::string& error) {
  document = nullptr;
  // nlohmann/json stops at a NUL byte as at the end of the text; JSON holds none anywhere.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
    error = "a NUL byte at byte " + std::to_string(nul);
    return Outcome::NotJson;
  }
  json parsed;
  DocumentBuilder builder(parsed);
  if (!json::sax_parse(text, &builder)) {
    error = builder.Error().empty() ? "not JSON" : builder.Error();
    if (!builder.BrokeARule()) {
      return Outcome::NotJson;
    }
    // The rest may not be JSON at all: only a strict parse of all of it can say.
    return json::accept(text) ? Outcome::BreaksARule : Outcome::NotJson;
  }
  document = std::move(parsed);
  return Outcome::Parsed;
}

}  // namespace Common

#include "game/core/SaveTextParser.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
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
    overflowed_ = error.id == kNumberOverflow;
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
  // The library stopped at a number beyond a double's range (1e400).
  bool Overflowed() const { return overflowed_; }

 private:
  static constexpr size_t npos = std::string::npos;
  static constexpr int kNumberOverflow = 406;  // nlohmann/json's out_of_range.406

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
  bool overflowed_ = false;
};

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The length of the JSON number (RFC 8259's grammar) at the start of `text`; 0 when none is there.
size_t NumberLength(std::string_view text) {
  size_t i = 0;
  auto digits = [&] {
    const size_t from = i;
    while (i < text.size() && IsDigit(text[i])) {
      ++i;
    }
    return i > from;
  };
  if (i < text.size() && text[i] == '-') {
    ++i;
  }
  if (i < text.size() && text[i] == '0') {
    ++i;
  } else if (!digits()) {
    return 0;
  }
  if (i < text.size() && text[i] == '.' && (++i, !digits())) {
    return 0;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      ++i;
    }
    if (!digits()) {
      return 0;
    }
  }
  return i;
}

bool OverflowsADouble(std::string_view number) {
  const std::string copy(number);
  errno = 0;
  const double value = std::strtod(copy.c_str(), nullptr);
  return errno == ERANGE && std::isinf(value);
}

// The text with every number beyond a double's range (RFC 8259 allows them; nlohmann/json refuses
// them as if the text were not JSON) written as the largest power of ten a double holds, padded
// with spaces to its length: a field then reads it as out of range, as it reads 1e30. Strings are
// left as they are. One pass over the text.
std::string WithOverflowsCapped(std::string_view text) {
  std::string out(text);
  bool inString = false;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    if (inString) {
      i += c == '\\' ? 1 : 0;
      inString = c != '"';
      continue;
    }
    inString = c == '"';
    if (c != '-' && !IsDigit(c)) {
      continue;
    }
    const size_t length = NumberLength(std::string_view(out).substr(i));
    if (length == 0) {
      continue;
    }
    if (OverflowsADouble(std::string_view(out).substr(i, length))) {
      // Any number that overflows is at least as long as this ("1e309", "-1e309").
      const std::string_view largest = c == '-' ? "-1e308" : "1e308";
      out.replace(i, length, std::string(largest) + std::string(length - largest.size(), ' '));
    }
    i += length - 1;
  }
  return out;
}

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
  std::optional<DocumentBuilder> builder(std::in_place, parsed);
  bool done = json::sax_parse(text, &*builder);
  std::string capped;
  if (!done && builder->Overflowed()) {
    capped = WithOverflowsCapped(text);
    text = capped;
    parsed = nullptr;
    builder.emplace(parsed);
    done = json::sax_parse(text, &*builder);
  }
  if (!done) {
    error = builder->Error().empty() ? "not JSON" : builder->Error();
    if (!builder->BrokeARule()) {
      return Outcome::NotJson;
    }
    // The rest may not be JSON at all: only a strict parse of all of it can say.
    return json::accept(text) ? Outcome::BreaksARule : Outcome::NotJson;
  }
  document = std::move(parsed);
  return Outcome::Parsed;
}

}  // namespace Common

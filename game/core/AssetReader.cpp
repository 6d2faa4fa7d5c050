/*
 * Reads typed fields out of a JSON object and gathers every problem as a message instead of
 * stopping at the first. ParseJson turns text into a node, a reader is made on that node, the
 * typed methods check and store fields, and Finish reports the fields nobody asked for. The typed
 * methods go through Field, which notes each key as used, and through shared helpers that check
 * the JSON type. Nested objects and list entries get readers of their own that share the same
 * error collector, with a longer location text. Finish therefore has to come after the last read.
 */
#include "game/core/AssetReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace Common {

namespace {

// Walks through a document only to catch the parser's error text. Each event returns true to keep
// going, and parse_error returns false to stop at the first error. The message stays empty when no
// error is met.
class SyntaxErrorFinder : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::string message;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) override {
    message = error.what();
    // Drop the library's "[json.exception.parse_error.101] " prefix.
    const std::size_t close = message.find("] ");
    if (message.rfind("[json.exception", 0) == 0 && close != std::string::npos) {
      message.erase(0, close + 2);
    }
    return false;
  }
};

// Counted in bytes, not characters; see Quote.
constexpr std::size_t kMaxQuoted = 40;

std::string FieldLabel(std::string_view key) {
  return "field \"" + std::string(key) + "\"";
}

std::string Join(const std::vector<std::string_view>& names) {
  std::string text;
  for (std::string_view name : names) {
    if (!text.empty()) {
      text += ", ";
    }
    text += name;
  }
  return text;
}

// The parts of an asset path, split at '/'.
std::vector<std::string_view> PathParts(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // The comparison includes the end of the path so that a trailing slash yields an empty last
  // part: "ui/" splits into "ui" and "", which PathProblem then refuses.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Why `path` is not a safe file name inside the asset folder, or "" when it is.
std::string PathProblem(std::string_view path) {
  if (path.empty()) {
    return "is empty";
  }
  if (path.front() == '/') {
    return "must be a path inside the asset folder, not an absolute path";
  }
  for (char c : path) {
    // Without the unsigned cast, bytes of non-ASCII letters could be negative where char is signed
    // and be mistaken for control characters.
    if (c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) {
      return "must use '/' between folders and no ':', '\\' or control characters";
    }
  }
  for (std::string_view part : PathParts(path)) {
    if (part.empty() || part == "." || part == "..") {
      return "must not contain empty, \".\" or \"..\" parts";
    }
  }
  return {};
}

std::string NumberText(int value) {
  return std::to_string(value);
}

std::string NumberText(float value) {
  char buffer[32];
  // Gives the shortest text that reads back as the same float, so 0.1f prints as 0.1. The text has
  // no terminating zero, hence the end pointer.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// "at least 0", "at most 5", "between 0 and 1", or "a finite number".
template <typename T>
std::string RangeText(T min, T max) {
  // A bound equal to the type's own limit means the caller set none on that side, so it is left
  // out of the message.
  const bool low = min != std::numeric_limits<T>::lowest();
  const bool high = max != std::numeric_limits<T>::max();
  if (low && high) {
    return "between " + NumberText(min) + " and " + NumberText(max);
  }
  if (low) {
    return "at least " + NumberText(min);
  }
  if (high) {
    return "at most " + NumberText(max);
  }
  return std::is_integral_v<T> ? "a whole number that fits 32 bits" : "a finite number";
}

// What a value outside [min, max] must be. When the side it broke is one the type's limit leaves
// open, that limit is named: a value too large for the type is not told it must be "at least" 1.
template <typename T>
std::string RangeProblem(T min, T max, bool tooLarge) {
  const bool lowOpen = min == std::numeric_limits<T>::lowest();
  const bool highOpen = max == std::numeric_limits<T>::max();
  std::string text = "must be " + RangeText(min, max);
  if ((tooLarge ? highOpen : lowOpen) && !(lowOpen && highOpen)) {
    text += std::is_integral_v<T> ? " and fit 32 bits" : " and fit a float";
  }
  return text;
}

}  // namespace

// A node that is not an object is reported once, here. After that the field reads return false
// without further messages, so one wrong node does not cause a message per field.
AssetReader::AssetReader(const nlohmann::json& node, AssetErrors& errors, std::string file,
                         std::string where)
    : node_(node), errors_(errors), file_(std::move(file)), where_(std::move(where)) {
  isObject_ = node_.is_object();
  if (!isObject_) {
    Problem("must be an object { ... }, not " + Describe(node_));
  }
}

bool AssetReader::Has(std::string_view key) const {
  return isObject_ && node_.find(key) != node_.end();
}

void AssetReader::Problem(std::string_view problem) const {
  errors_.Add(file_, where_, problem);
}

void AssetReader::FieldProblem(std::string_view key, std::string_view problem) const {
  Problem(FieldLabel(key) + " " + std::string(problem));
}

// Returns null both for a missing field and for a node that is not an object; ReadField tells the
// two apart.
const nlohmann::json* AssetReader::Field(std::string_view key, Need need) {
  if (!isObject_) {
    return nullptr;
  }
  // Noted before the lookup and whatever its value turns out to be, so a field with a bad value is
  // not also reported as unknown by Finish.
  used_.emplace_back(key);
  const auto found = node_.find(key);
  if (found == node_.end()) {
    if (need == Need::Required) {
      FieldProblem(key, "missing");
    }
    return nullptr;
  }
  return &*found;
}

// An absent optional field counts as success and `read` is not called, so the caller's default
// stays in place. True therefore does not prove that the field was there; use Has for that.
template <typename ReadValue>
bool AssetReader::ReadField(std::string_view key, Need need, const ReadValue& read) {
  const nlohmann::json* value = Field(key, need);
  if (value == nullptr) {
    return need == Need::Optional && isObject_;
  }
  return read(*value);
}

template <typename ReadText>
bool AssetReader::ReadTextField(std::string_view key, Need need, const ReadText& read) {
  return ReadField(key, need, [&](const nlohmann::json& value) {
    if (!value.is_string()) {
      return Mismatch(key, "must be text", value);
    }
    return read(value.get_ref<const std::string&>());
  });
}

// A bad item does not end the loop, so one run reports them all. Success means the shared error
// count did not grow while the items were read, which also covers problems reported by nested
// readers.
template <typename ReadItem>
bool AssetReader::ReadEach(std::string_view key, Need need, const ReadItem& read) {
  return ReadField(key, need, [&](const nlohmann::json& value) {
    if (!value.is_array()) {
      return Mismatch(key, "must be a list [ ... ]", value);
    }
    const std::size_t before = errors_.Count();
    for (std::size_t i = 0; i < value.size(); ++i) {
      read(value[i], i);
    }
    return errors_.Count() == before;
  });
}

// Returns false in every case, so a check can report and fail in one return statement.
bool AssetReader::Mismatch(std::string_view key, std::string_view wanted,
                           const nlohmann::json& value) const {
  FieldProblem(key, std::string(wanted) + ", not " + Describe(value));
  return false;
}

bool AssetReader::Int(std::string_view key, int& out, Need need, int min, int max) {
  return ReadField(key, need, [&](const nlohmann::json& value) {
    if (!value.is_number_integer()) {
      return Mismatch(key, "must be a whole number", value);
    }
    // Large unsigned values must be caught before the signed conversion: 18446744073709551615
    // would turn into -1 and could pass a range that allows -1.
    const bool huge =
        value.is_number_unsigned() &&
        value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max());
    const int64_t number = huge ? 0 : value.get<int64_t>();
    if (huge || number < min || number > max) {
      return Mismatch(key, RangeProblem(min, max, huge || number > max), value);
    }
    out = static_cast<int>(number);
    return true;
  });
}

bool AssetReader::Float(std::string_view key, float& out, Need need, float min, float max) {
  return ReadField(key, need, [&](const nlohmann::json& value) {
    if (!value.is_number()) {
      return Mismatch(key, "must be a number", value);
    }
    // The range is checked in double, before narrowing, so a number too large for a float is
    // refused rather than converted.
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < static_cast<double>(min) ||
        number > static_cast<double>(max)) {
      // Written as "not below min" so that a value that is not finite is described as too large.
      return Mismatch(key, RangeProblem(min, max, !(number < static_cast<double>(min))), value);
    }
    out = static_cast<float>(number);
    return true;
  });
}

bool AssetReader::Bool(std::string_view key, bool& out, Need need) {
  return ReadField(key, need, [&](const nlohmann::json& value) {
    if (!value.is_boolean()) {
      return Mismatch(key, "must be true or false", value);
    }
    out = value.get<bool>();
    return true;
  });
}

bool AssetReader::Text(std::string_view key, std::string& out, Need need, bool allowEmpty) {
  return ReadTextField(key, need, [&](const std::string& text) {
    if (!allowEmpty && text.empty()) {
      FieldProblem(key, "must not be empty");
      return false;
    }
    out = text;
    return true;
  });
}

// The path is checked as text only and the disk is not consulted. "ui/close.png" passes, while
// "/ui/close.png" and "ui/../close.png" are refused and `out` keeps its value.
bool AssetReader::AssetPath(std::string_view key, std::string& out, Need need) {
  return ReadTextField(key, need, [&](const std::string& path) {
    const std::string problem = PathProblem(path);
    if (!problem.empty()) {
      FieldProblem(key, Quote(path) + " " + problem);
      return false;
    }
    out = path;
    return true;
  });
}

bool AssetReader::Colour(std::string_view key, engine::Color& out, Need need) {
  return ReadTextField(key, need, [&](const std::string& text) {
    if (!engine::Color::FromHex(text.c_str(), out)) {
      FieldProblem(key, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", not " + Quote(text));
      return false;
    }
    return true;
  });
}

bool AssetReader::Vector2(std::string_view key, glm::vec2& out, Need need, bool wholeNumbers) {
  // Views the vector's members as one run of floats, relying on glm keeping them next to each
  // other.
  return Numbers(key, need, std::span<float>(&out.x, 2), wholeNumbers,
                 wholeNumbers ? "must be two whole numbers [x, y]" : "must be [x, y]");
}

bool AssetReader::Vector3(std::string_view key, glm::vec3& out, Need need) {
  return Numbers(key, need, std::span<float>(&out.x, 3), false, "must be [x, y, z]");
}

// The list must have exactly as many numbers as `out`, which may hold at most four because of the
// buffer below.
bool AssetReader::Numbers(std::string_view key, Need need, std::span<float> out, bool wholeNumbers,
                          std::string_view wanted) {
  return ReadField(key, need, [&](const nlohmann::json& value) {
    if (!value.is_array() || value.size() != out.size()) {
      return Mismatch(key, wanted, value);
    }
    // Collected aside first, so a bad second number does not leave `out` half changed.
    std::array<float, 4> result{};
    for (std::size_t i = 0; i < out.size(); ++i) {
      const nlohmann::json& part = value[i];
      // Whole numbers must be written without a decimal point, so 3.0 is refused, and must stay
      // below a million in size, where a float still holds each one exactly. Other numbers stay
      // below 1e30, well inside a float's range.
      const bool ok = wholeNumbers ? part.is_number_integer() && std::abs(part.get<double>()) < 1e6
                                   : part.is_number() && std::isfinite(part.get<double>()) &&
                                         std::abs(part.get<double>()) < 1e30;
      if (!ok) {
        FieldProblem(key, std::string(wanted) + ", not " + Describe(part) + " at place " +
                              std::to_string(i + 1));
        return false;
      }
      result[i] = part.get<float>();
    }
    std::copy_n(result.begin(), out.size(), out.begin());
    return true;
  });
}

bool AssetReader::Name(std::string_view key, std::string& out, Need need) {
  return ReadField(
      key, need, [&](const nlohmann::json& value) { return NameAt(value, FieldLabel(key), out); });
}

// Takes a ready label instead of a key, so it serves list entries as well as fields. It checks
// only that the value is text; whether the name is known is not checked here.
bool AssetReader::NameAt(const nlohmann::json& value, std::string_view label, std::string& out) {
  if (!value.is_string()) {
    Problem(std::string(label) + " must be a name (text such as \"Wood\"), not " + Describe(value));
    return false;
  }
  out = value.get<std::string>();
  return true;
}

void AssetReader::ReportUnknownName(std::string_view label, std::string_view name,
                                    const std::vector<std::string_view>& known) const {
  Problem(std::string(label) + ": unknown name " + Quote(name) + " (known: " + Join(known) + ")");
}

// Hands each item over with a label counted from 1, so item 0 of "ads" is called: field "ads"
// entry 1. The callback must report bad items itself, since success is judged by the error count.
bool AssetReader::ListOf(
    std::string_view key, Need need,
    const std::function<void(const nlohmann::json&, const std::string&)>& read) {
  return ReadEach(key, need, [&](const nlohmann::json& item, std::size_t i) {
    read(item, FieldLabel(key) + " entry " + std::to_string(i + 1));
  });
}

bool AssetReader::ColourList(std::string_view key, std::vector<engine::Color>& out, Need need) {
  std::vector<engine::Color> colours;
  const bool ok = ListOf(key, need, [&](const nlohmann::json& value, const std::string& label) {
    engine::Color colour;
    if (!value.is_string() || !engine::Color::FromHex(value.get<std::string>().c_str(), colour)) {
      Problem(label + " must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", not " + Describe(value));
      return;
    }
    colours.push_back(colour);
  });
  // ListOf also succeeds when an optional list is absent, and Has keeps the caller's default in
  // that case. A list that is present but empty does replace it.
  if (ok && Has(key)) {
    out = std::move(colours);
  }
  return ok;
}

// Works like ColourList: one bad path leaves the whole of `out` as it was, though the remaining
// paths are still checked.
bool AssetReader::AssetPathList(std::string_view key, std::vector<std::string>& out, Need need) {
  std::vector<std::string> paths;
  const bool ok = ListOf(key, need, [&](const nlohmann::json& value, const std::string& label) {
    if (!value.is_string()) {
      Problem(label + " must be a file name, not " + Describe(value));
      return;
    }
    const std::string& path = value.get_ref<const std::string&>();
    const std::string problem = PathProblem(path);
    if (!problem.empty()) {
      Problem(label + " " + Quote(path) + " " + problem);
      return;
    }
    paths.push_back(path);
  });
  if (ok && Has(key)) {
    out = std::move(paths);
  }
  return ok;
}

// Reads a list of objects, each through a reader of its own with its own set of used keys. With
// where_ "shop", key "items" and a name field holding "Wood", problems in the third entry are
// placed at: shop: items entry 3 ("Wood").
bool AssetReader::List(std::string_view key, Need need, std::string_view nameKey,
                       const EntryReader& read) {
  return ReadEach(key, need, [&](const nlohmann::json& item, std::size_t i) {
    std::string label = (where_.empty() ? "" : where_ + ": ") + std::string(key) + " entry " +
                        std::to_string(i + 1);
    // The name is looked up in the raw item, not through a reader, so it is not marked as used;
    // `read` must still ask for it or Finish reports it as unknown.
    if (!nameKey.empty() && item.is_object()) {
      const auto name = item.find(nameKey);
      if (name != item.end() && name->is_string()) {
        label += " (" + Quote(name->get<std::string>()) + ")";
      }
    }
    AssetReader entry(item, errors_, file_, std::move(label));
    // An entry that is not an object was already reported by its constructor and is skipped. The
    // index passed on is the place in the file, so it can run ahead of the number of entries the
    // caller has stored.
    if (entry.IsObject()) {
      read(entry, i);
      entry.Finish();
    }
  });
}

// Finish runs here, so the callback does not call it, and an unknown field inside the object makes
// the read fail too.
bool AssetReader::Object(std::string_view key, Need need, const ObjectReader& read) {
  return ReadField(key, need, [&](const nlohmann::json& value) {
    const std::size_t before = errors_.Count();
    AssetReader object(value, errors_, file_,
                       (where_.empty() ? "" : where_ + ": ") + std::string(key));
    if (object.IsObject()) {
      read(object);
      object.Finish();
    }
    return errors_.Count() == before;
  });
}

// The index counts from 0 and the message from 1, so a first record at index 0 is named as entry
// 1.
void AssetReader::Duplicate(std::string_view name, std::size_t firstIndex) const {
  Problem(Quote(name) + " appears twice (entry " + std::to_string(firstIndex + 1) +
          " has it already); it may have one record only");
}

// Compares the object's keys with those asked for. Calling it too early would report fields not
// read yet as unknown, and Has alone does not count as asking.
void AssetReader::Finish() {
  if (!isObject_) {
    return;
  }
  for (auto it = node_.begin(); it != node_.end(); ++it) {
    if (std::find(used_.begin(), used_.end(), it.key()) == used_.end()) {
      Problem("unknown field " + Quote(it.key()));
    }
  }
}

// Makes file text fit for a one-line message: control characters become '?' and long text is cut
// with "...".
std::string AssetReader::Quote(std::string_view text) {
  std::string quoted = "\"";
  std::size_t kept = 0;
  for (char c : text) {
    // Continuation bytes of a UTF-8 character never trigger the cut, so it falls between
    // characters. If a two-byte letter starts as the 40th byte, its second byte is still kept and
    // the cut comes after it.
    const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    if (kept >= kMaxQuoted && !continuation) {
      quoted += "...";
      break;
    }
    quoted += static_cast<unsigned char>(c) < 0x20 || c == '\x7f' ? '?' : c;
    ++kept;
  }
  return quoted + "\"";
}

// Scalars are shown with their value, text in shortened quotes, while lists and objects are only
// named so that a message cannot grow with their content.
std::string AssetReader::Describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string:
      return "text " + Quote(value.get_ref<const std::string&>());
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return value.dump();
    case nlohmann::json::value_t::array:
      return "a list";
    case nlohmann::json::value_t::object:
      return "an object";
    default:
      return "an unreadable value";
  }
}

bool AssetReader::ParseJson(std::string_view text, const std::string& file, nlohmann::json& out,
                            AssetErrors& errors) {
  // The arguments ask for no callback, no exceptions and comments allowed. A failure comes back as
  // a discarded value, which carries no reason.
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false, true);
  if (parsed.is_discarded()) {
    SyntaxErrorFinder finder;
    // Parses again just to get the error text. Comments are allowed here too; otherwise a comment
    // before the real error would be reported in its place.
    nlohmann::json::sax_parse(text, &finder, nlohmann::json::input_format_t::json, true, true);
    errors.Add(file, "is not valid JSON: " +
                         (finder.message.empty() ? std::string("unreadable") : finder.message));
    return false;
  }
  // Reached only after a full parse, so `out` keeps its old content when the text is not valid.
  out = std::move(parsed);
  return true;
}

}  // namespace Common

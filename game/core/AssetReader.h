#pragma once

#include <cstddef>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "game/core/AssetErrors.h"

namespace Common {

// One name of an enumeration as asset files write it ("Wood", "Castle", ...).
template <typename E>
struct EnumName {
  std::string_view name;
  E value;
};

// Whether a field must be present. An optional field that is absent keeps the value it had (the
// record's default).
enum class Need { Required, Optional };

// Reads the fields of one JSON object of an asset file into a record and reports every problem
// (missing field, wrong type, value out of range, unknown enumeration name, unknown field) to an
// AssetErrors collector with the file and the entry it concerns. Reading goes on after a problem.
// Every read returns false when the field had a problem (or a required field was missing).
class AssetReader {
 public:
  using EntryReader = std::function<void(AssetReader& entry, std::size_t index)>;
  using ObjectReader = std::function<void(AssetReader& object)>;

  // `where` labels the object inside the file ("" for the file's top level).
  AssetReader(const nlohmann::json& node, AssetErrors& errors, std::string file, std::string where);

  const std::string& File() const { return file_; }
  // The object being read, for checks of its own (fields it reads itself are not marked used).
  const nlohmann::json& Node() const { return node_; }
  const std::string& Where() const { return where_; }
  AssetErrors& Errors() const { return errors_; }
  // False when the node is not an object; the problem has been reported and nothing can be read.
  bool IsObject() const { return isObject_; }
  bool Has(std::string_view key) const;

  bool Int(std::string_view key, int& out, Need need, int min = std::numeric_limits<int>::min(),
           int max = std::numeric_limits<int>::max());
  bool Float(std::string_view key, float& out, Need need,
             float min = std::numeric_limits<float>::lowest(),
             float max = std::numeric_limits<float>::max());
  bool Bool(std::string_view key, bool& out, Need need);
  bool Text(std::string_view key, std::string& out, Need need, bool allowEmpty = true);
  // A file name inside the asset folder: relative, without ".." parts, backslashes or control
  // characters, so that no asset can point outside its folder.
  bool AssetPath(std::string_view key, std::string& out, Need need);
  // "#RRGGBB" or "#RRGGBBAA".
  bool Colour(std::string_view key, engine::Color& out, Need need);
  // [x, y]; with `wholeNumbers` both must be integers (grid coordinates).
  bool Vector2(std::string_view key, glm::vec2& out, Need need, bool wholeNumbers = false);
  // [x, y, z].
  bool Vector3(std::string_view key, glm::vec3& out, Need need);
  template <typename E, typename Names>
  bool Enum(std::string_view key, E& out, const Names& names, Need need);

  bool ColourList(std::string_view key, std::vector<engine::Color>& out, Need need);
  bool AssetPathList(std::string_view key, std::vector<std::string>& out, Need need);
  template <typename E, typename Names>
  bool EnumList(std::string_view key, std::vector<E>& out, const Names& names, Need need);

  // A list of objects: `read` is called with a reader for each entry. An entry is labelled
  // `<key> entry N` (N counts from 1) followed by the text of its `nameKey` field, if it has one.
  bool List(std::string_view key, Need need, std::string_view nameKey, const EntryReader& read);
  // A nested object, labelled with its key.
  bool Object(std::string_view key, Need need, const ObjectReader& read);

  // Reports a problem of this entry / of one of its fields.
  void Problem(std::string_view problem) const;
  void FieldProblem(std::string_view key, std::string_view problem) const;

  // Reports a second record of `name` in a list whose entries must be unique; `firstIndex`
  // (from 0) is the entry that holds it already.
  void Duplicate(std::string_view name, std::size_t firstIndex) const;

  // Reports every field of the object that no read asked for (usually a misspelt name).
  void Finish();

  // A short, printable description of a JSON value for messages: text "abc", 12, a list, ...
  // Parses JSON text (comments allowed); reports a syntax error with its line and column.
  static bool ParseJson(std::string_view text, const std::string& file, nlohmann::json& out,
                        AssetErrors& errors);
  static std::string Describe(const nlohmann::json& value);
  // Quotes `text` for a message, cut to a readable length, control characters replaced.
  static std::string Quote(std::string_view text);

 private:
  const nlohmann::json* Field(std::string_view key, Need need);
  // Marks `key` used and hands its value to `read`, which returns whether it was sound. An absent
  // field is reported when required; an optional one reads as sound and changes nothing.
  template <typename ReadValue>
  bool ReadField(std::string_view key, Need need, const ReadValue& read);
  // The same for a field that must be text; `read` gets the text.
  template <typename ReadText>
  bool ReadTextField(std::string_view key, Need need, const ReadText& read);
  // The same for a field that must be a list; `read` gets each item and its index and reports
  // its own problems. True when no problem was reported.
  template <typename ReadItem>
  bool ReadEach(std::string_view key, Need need, const ReadItem& read);
  // Reports "<field> <wanted>, not <value>" and returns false.
  bool Mismatch(std::string_view key, std::string_view wanted, const nlohmann::json& value) const;
  // A list of exactly `out.size()` numbers (whole ones with `wholeNumbers`); `wanted` says so.
  bool Numbers(std::string_view key, Need need, std::span<float> out, bool wholeNumbers,
               std::string_view wanted);
  bool Name(std::string_view key, std::string& out, Need need);
  bool NameAt(const nlohmann::json& value, std::string_view label, std::string& out);
  void ReportUnknownName(std::string_view label, std::string_view name,
                         const std::vector<std::string_view>& known) const;
  bool ListOf(std::string_view key, Need need,
              const std::function<void(const nlohmann::json&, const std::string&)>& read);

  template <typename E, typename Names>
  bool Lookup(std::string_view label, const std::string& name, const Names& names, E& out) const;

  const nlohmann::json& node_;
  AssetErrors& errors_;
  std::string file_;
  std::string where_;
  bool isObject_ = false;
  std::vector<std::string> used_;
};

template <typename E, typename Names>
bool AssetReader::Lookup(std::string_view label, const std::string& name, const Names& names,
                         E& out) const {
  std::vector<std::string_view> known;
  for (const auto& entry : names) {
    if (entry.name == name) {
      out = entry.value;
      return true;
    }
    known.push_back(entry.name);
  }
  ReportUnknownName(label, name, known);
  return false;
}

template <typename E, typename Names>
bool AssetReader::Enum(std::string_view key, E& out, const Names& names, Need need) {
  std::string name;
  if (!Name(key, name, need)) {
    return false;
  }
  if (name.empty() && !Has(key)) {
    return true;  // optional and absent
  }
  return Lookup(std::string("field \"") + std::string(key) + "\"", name, names, out);
}

template <typename E, typename Names>
bool AssetReader::EnumList(std::string_view key, std::vector<E>& out, const Names& names,
                           Need need) {
  return ListOf(key, need, [&](const nlohmann::json& value, const std::string& label) {
    std::string name;
    E item{};
    if (NameAt(value, label, name) && Lookup(label, name, names, item)) {
      out.push_back(item);
    }
  });
}

}  // namespace Common

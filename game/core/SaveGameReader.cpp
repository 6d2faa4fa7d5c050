/*
 * Turns a stored save text into a Player, field by field, so that one bad value costs only itself.
 * Read refuses a text that is too large, is not JSON, breaks a parser rule or holds no save key;
 * what passes goes as a parsed document to a RecordReader. The reader walks it over a freshly made
 * Player, whose own values are the fallback for whatever is missing or unusable. Each repair is
 * noted in the Result that Read returns, and the caller's Player is replaced only after the whole
 * walk.
 */
#include "game/core/SaveGameReader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_set>
#include <utility>

#include "game/core/EnumNames.h"
#include "game/core/HexKinds.h"
#include "game/core/Player.h"
#include "game/core/SaveGameKeys.h"
#include "game/core/SaveTextParser.h"

namespace Common {
namespace {

using Keys = SaveGameKeys;
using nlohmann::json;

// The int limits are held as 64-bit numbers, so a stored value is compared with them at full width
// and narrowed to int only afterwards.
constexpr int64_t kIntMin = std::numeric_limits<int>::min();
constexpr int64_t kIntMax = std::numeric_limits<int>::max();
// The last moment a file time can name (9999-12-31 23:59:59.9999999 UTC).
constexpr int64_t kMaxFileTime = 2650467743999999999LL;
// The three enum limits are inclusive: the last value itself is accepted.
constexpr int kLastHexState = static_cast<int>(EnumNames::kLastHexState);
constexpr int kLastHexType = static_cast<int>(EnumNames::kLastHexType);
constexpr int kLastResourceType = static_cast<int>(EnumNames::kLastResourceType);
// Counts the bytes kept from the value; the "..." that marks a cut comes on top, so a shown value
// takes at most 43 bytes.
constexpr size_t kShownValueBytes = 40;

// Appends the JSON spelling of `value` until `out` is longer than `limit`: each level written
// adds a bracket first, so the walk goes no deeper than the bytes shown, however deep the value.
void AppendShown(const json& value, size_t limit, std::string& out) {
  // A scalar is written whole, even a long string; Shown makes the final cut. The replace handler
  // matters because dump throws on invalid UTF-8 by default.
  if (!value.is_structured()) {
    out += value.dump(-1, ' ', false, json::error_handler_t::replace);
    return;
  }
  out += value.is_array() ? '[' : '{';
  bool first = true;
  // The size is tested before each element, so a long list stops early too. With a limit of 40, a
  // chain of nested lists is entered only until 41 brackets are written.
  for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
    out += std::exchange(first, false) ? "" : ",";
    // Only objects have keys: asking an array's iterator for key() throws.
    if (value.is_object()) {
      out += json(it.key()).dump(-1, ' ', false, json::error_handler_t::replace) + ":";
    }
    AppendShown(it.value(), limit, out);
  }
  out += value.is_array() ? ']' : '}';
}

// A stored value as a short text for a repair line.
std::string Shown(const json& value) {
  std::string text;
  AppendShown(value, kShownValueBytes, text);
  if (text.size() > kShownValueBytes) {
    text.resize(kShownValueBytes);
    text += "...";
  }
  return text;
}

// The pointer leads into the document, so it is good only while the document lives unchanged. Null
// means the key is absent; a stored JSON null gives a pointer to a null value, which the field
// readers treat as a wrong type.
const json* Member(const json& object, std::string_view key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// The integer a value holds; nothing for a value of another type or with a fraction.
std::optional<int64_t> Integer(const json& value) {
  // The parser has already brought integers into the int64_t range, so this get cannot wrap. It
  // also stores 2E3 as the integer 2000 but keeps 2.0 as a float, so 2.0 yields nothing here.
  if (value.is_number_integer()) {
    return value.get<int64_t>();
  }
  return std::nullopt;
}

// One number per tile position, for sets of positions.
uint64_t PositionKey(glm::ivec2 position) {
  // The casts to uint32_t stop a negative y from spreading its sign bits over the half that holds
  // x: (1, -1) gives 0x1FFFFFFFF, distinct from (-1, -1).
  return (uint64_t{static_cast<uint32_t>(position.x)} << 32) | static_cast<uint32_t>(position.y);
}

// Reads the fields of a parsed save document into a record, value by value.
class RecordReader {
 public:
  RecordReader(SaveGameReader::Result& result, const HexKinds* kinds,
               std::span<const glm::ivec2> island);

  void ReadPlayer(const json& root, Player& p);

 private:
  void Repair(std::string_view field, std::string what);
  int Clamped(const json* value, std::string_view field, int64_t low, int64_t high, int current);
  int Enum(const json* value, std::string_view field, int last, int current);
  Environment::HexType HexTypeOf(const json* value, Environment::HexType current);
  bool Bool(const json* value, std::string_view field, bool current);
  bool IsList(const json* value, std::string_view field, std::string_view instead);
  std::optional<glm::ivec2> Position(const json& entry);
  void ReadHex(const json& entry, glm::ivec2 position, Hex& hex);
  void ReadHexs(const json* value, Player& player);
  void ReadResources(const json* value, Player& player);
  void ReadEvents(const json* value, Player& player);
  void ReadDate(const json* value, Player& player);

  // Belongs to the caller and must outlive the reader; Repair writes to it during the walk.
  SaveGameReader::Result& result_;
  const HexKinds* kinds_;
  std::unordered_set<uint64_t> island_;  // the island's tile positions; empty: not checked
};

// The island's positions are copied into a set, so each tile entry is checked by one lookup
// instead of a scan of the span. The table of kinds is only pointed to and may be null.
RecordReader::RecordReader(SaveGameReader::Result& result, const HexKinds* kinds,
                           std::span<const glm::ivec2> island)
    : result_(result), kinds_(kinds) {
  island_.reserve(island.size());
  for (const glm::ivec2 position : island) {
    island_.insert(PositionKey(position));
  }
}

// Groups repairs by field key, not by tile or entry. Three bad prices in three tiles raise
// repairedValues by 3 but leave one Repair with count 3, holding the text of the first; the later
// texts are discarded.
void RecordReader::Repair(std::string_view field, std::string what) {
  if (result_.repairedValues++ == 0) {
    result_.firstRepaired.assign(field);
  }
  for (SaveGameReader::Repair& repair : result_.repairs) {
    if (repair.field == field) {
      ++repair.count;
      return;
    }
  }
  result_.repairs.push_back({std::string(field), std::move(what)});
}

// A missing value keeps the current one without a repair, since an older or shorter save is no
// error. A number outside the range moves to the nearer end: -3 with a low of 0 becomes 0, and
// 3000000000 with a high of kIntMax becomes 2147483647. Both limits must fit an int, or the final
// cast would change the value.
int RecordReader::Clamped(const json* value, std::string_view field, int64_t low, int64_t high,
                          int current) {
  if (value == nullptr) {
    return current;
  }
  const std::optional<int64_t> number = Integer(*value);
  if (!number) {
    Repair(field, Shown(*value) + " is not a whole number; kept " + std::to_string(current));
    return current;
  }
  const int64_t clamped = std::clamp(*number, low, high);
  if (clamped != *number) {
    Repair(field, Shown(*value) + (clamped > *number ? " is below " : " is above ") +
                      std::to_string(clamped) + "; set to " + std::to_string(clamped));
  }
  return static_cast<int>(clamped);
}

// Unlike Clamped, a number out of range keeps the current value: the nearest enum value would be a
// different kind, not a closer one. Each value from 0 to last is accepted, so the enum must have
// no gaps there.
int RecordReader::Enum(const json* value, std::string_view field, int last, int current) {
  if (value == nullptr) {
    return current;
  }
  const std::optional<int64_t> number = Integer(*value);
  if (!number || *number < 0 || *number > last) {
    Repair(field, Shown(*value) + " is not a known value; kept " + std::to_string(current));
    return current;
  }
  return static_cast<int>(*number);
}

// A named tile type, or one the game's table of kinds registered besides.
Environment::HexType RecordReader::HexTypeOf(const json* value, Environment::HexType current) {
  const std::optional<int64_t> number = value != nullptr ? Integer(*value) : std::nullopt;
  // The check against kIntMax comes before the cast, so a huge number cannot be narrowed into a
  // kind the table happens to know. Whatever fails here, including a missing value, falls through
  // to Enum, which keeps the current type and reports a number that is there but unknown.
  if (number && *number > kLastHexType && *number <= kIntMax && kinds_ != nullptr &&
      kinds_->Knows(static_cast<Environment::HexType>(*number))) {
    return static_cast<Environment::HexType>(*number);
  }
  return static_cast<Environment::HexType>(
      Enum(value, Keys::HexType, kLastHexType, static_cast<int>(current)));
}

bool RecordReader::Bool(const json* value, std::string_view field, bool current) {
  if (value == nullptr) {
    return current;
  }
  if (!value->is_boolean()) {
    Repair(field, Shown(*value) + " is not true or false; kept " + (current ? "true" : "false"));
    return current;
  }
  return value->get<bool>();
}

// False means either a missing value, which is silent, or one of another type, which is reported
// with `instead` as the consequence. A caller that treats the two differently has to test the
// pointer itself, as ReadHexs does.
bool RecordReader::IsList(const json* value, std::string_view field, std::string_view instead) {
  if (value == nullptr) {
    return false;
  }
  if (!value->is_array()) {
    Repair(field, Shown(*value) + " is not a list; " + std::string(instead));
    return false;
  }
  return true;
}

// The position of a tile entry; nothing when the entry has no usable one.
std::optional<glm::ivec2> RecordReader::Position(const json& entry) {
  const json* position = entry.is_object() ? Member(entry, Keys::HexPosition) : nullptr;
  if (position == nullptr || !position->is_object()) {
    return std::nullopt;
  }
  const json* x = Member(*position, Keys::PositionX);
  const json* y = Member(*position, Keys::PositionY);
  const std::optional<int64_t> px = x != nullptr ? Integer(*x) : std::nullopt;
  const std::optional<int64_t> py = y != nullptr ? Integer(*y) : std::nullopt;
  // Coordinates are refused rather than clamped, because a clamped position would name some other
  // tile: an x of 3000000000 drops the entry instead of moving it to 2147483647.
  if (!px || !py || *px < kIntMin || *px > kIntMax || *py < kIntMin || *py > kIntMax) {
    return std::nullopt;
  }
  return glm::ivec2(static_cast<int>(*px), static_cast<int>(*py));
}

// Expects a newly made Hex, whose getters supply the fallback for each field. A bad field spoils
// only itself; the tile and its other fields are still taken.
void RecordReader::ReadHex(const json& entry, glm::ivec2 position, Hex& hex) {
  hex.SetHexPosition(position);
  const int state = static_cast<int>(hex.GetHexState());
  hex.SetHexState(static_cast<Environment::HexState>(
      Enum(Member(entry, Keys::HexState), Keys::HexState, kLastHexState, state)));
  hex.SetHexType(HexTypeOf(Member(entry, Keys::HexType), hex.GetHexType()));
  hex.SetHexLevel(
      Clamped(Member(entry, Keys::HexLevel), Keys::HexLevel, 0, Hex::kMaxLevel, hex.GetHexLevel()));
  hex.SetZonePrice(
      Clamped(Member(entry, Keys::ZonePrice), Keys::ZonePrice, 0, kIntMax, hex.ZonePrice()));
  hex.SetZoneStockpile(Clamped(Member(entry, Keys::ZoneStockpile), Keys::ZoneStockpile, 0, kIntMax,
                               hex.ZoneStockpile()));
}

void RecordReader::ReadHexs(const json* value, Player& player) {
  if (!IsList(value, Keys::Hexs, "every tile starts as the island has it")) {
    // A missing list leaves the player's tiles as they are, while a value that is no list empties
    // them.
    if (value != nullptr) {
      player.Hexs().clear();
    }
    return;
  }
  Player::HexList hexs;
  hexs.reserve(value->size());
  std::unordered_set<uint64_t> seen;
  seen.reserve(value->size());
  for (size_t i = 0; i < value->size(); ++i) {
    const json& entry = (*value)[i];
    const std::optional<glm::ivec2> position = Position(entry);
    // The insert both tests and records the position, so the first entry for a position is the one
    // kept. It is skipped when there is no position to dereference.
    const bool repeated = position && !seen.insert(PositionKey(*position)).second;
    const bool offIsland =
        position && !island_.empty() && !island_.contains(PositionKey(*position));
    if (!position || repeated || offIsland) {
      const char* what = !position  ? ") is not a tile record; dropped"
                         : repeated ? ") repeats a tile; dropped"
                                    : ") is at no tile of the island; dropped";
      Repair(Keys::Hexs, "entry " + std::to_string(i) + " (" + Shown(entry) + what +
                             (offIsland ? "" : ", its tile starts as the island has it"));
      continue;
    }
    auto hex = std::make_shared<Hex>();
    ReadHex(entry, *position, *hex);
    hexs.push_back(std::move(hex));
  }
  // The list is built aside and replaces the old one whole, so no earlier tile survives beside the
  // stored ones.
  player.Hexs() = std::move(hexs);
}

void RecordReader::ReadResources(const json* value, Player& player) {
  if (!IsList(value, Keys::PlayerResources, "the new game's resources are used")) {
    return;
  }
  std::vector<ResourceUnit> resources;
  // Captures the list by reference and so sees entries as they are added. The scan stays short
  // because a kind is added at most once.
  const auto held = [&resources](ResourceType type) {
    return std::any_of(resources.begin(), resources.end(),
                       [type](const ResourceUnit& unit) { return unit.GetResourceType() == type; });
  };
  for (size_t i = 0; i < value->size(); ++i) {
    const json& entry = (*value)[i];
    const json* typeValue = entry.is_object() ? Member(entry, Keys::ResourceType) : nullptr;
    const std::optional<int64_t> type = typeValue != nullptr ? Integer(*typeValue) : std::nullopt;
    // The range is checked on the 64-bit number, and the test of known below must stay ahead of
    // held, which reads the type. Zero, ResourceType::None, passes as a known kind.
    const bool known = type && *type >= 0 && *type <= kLastResourceType;
    // Lookups take the first entry of a kind: later ones are dead.
    if (!known || held(static_cast<ResourceType>(*type))) {
      Repair(Keys::PlayerResources,
             "entry " + std::to_string(i) + " (" + Shown(entry) +
                 (known ? ") repeats a kind" : ") names no kind of resource") + "; dropped");
      continue;
    }
    // A count is never below zero: spending stops at nothing.
    const int count =
        Clamped(Member(entry, Keys::ResourceCount), Keys::ResourceCount, 0, kIntMax, 0);
    resources.emplace_back(static_cast<ResourceType>(*type), count);
  }
  // Every record holds a coin entry.
  if (!held(ResourceType::Coin)) {
    resources.emplace_back(ResourceType::Coin, 0);
    Repair(Keys::PlayerResources, "no coin entry; one with 0 coins added");
  }
  player.PlayerResources() = std::move(resources);
}

void RecordReader::ReadEvents(const json* value, Player& player) {
  if (!IsList(value, Keys::PastEvents, "no event counts as consumed")) {
    return;
  }
  std::vector<int> events;
  events.reserve(value->size());
  std::unordered_set<int> seen;
  seen.reserve(value->size());
  for (size_t i = 0; i < value->size(); ++i) {
    const std::optional<int64_t> id = Integer((*value)[i]);
    const bool usable = id && *id >= kIntMin && *id <= kIntMax;
    // The test of usable comes first, because the id is read and narrowed to int only when it
    // exists and fits. Stored order is kept: [7, 7, "a", 3] gives 7, 3 and two repairs under one
    // field.
    if (!usable || !seen.insert(static_cast<int>(*id)).second) {
      Repair(Keys::PastEvents, "entry " + std::to_string(i) + " (" + Shown((*value)[i]) +
                                   (usable ? ") repeats an event" : ") is not an event id") +
                                   "; dropped");
      continue;
    }
    events.push_back(static_cast<int>(*id));
  }
  player.PastEvents() = std::move(events);
}

void RecordReader::ReadDate(const json* value, Player& player) {
  if (value == nullptr) {
    return;
  }
  // Stays null for a value that is no object, which then falls to the repair below. An object
  // without the date key returns early and is not counted as a repair.
  const json* ticks = value->is_object() ? Member(*value, Keys::DateValue) : nullptr;
  if (value->is_object() && ticks == nullptr) {
    return;  // no value: the record's own date stands
  }
  const std::optional<int64_t> read = ticks != nullptr ? Integer(*ticks) : std::nullopt;
  // A moment no calendar can name counts as "never asked".
  if (!read || *read < 0 || *read > kMaxFileTime) {
    Repair(Keys::DateLastRateTry, Shown(*value) + " is not a date; counts as never asked");
    player.SetDateLastRateTry(JsonDateTime(0));
    return;
  }
  player.SetDateLastRateTry(JsonDateTime(*read));
}

// Fallbacks come from p itself, so p must be a fresh record, or old values would show through for
// missing keys. The reading order decides which key ends up in firstRepaired: a bad tile is named
// before a bad setting.
void RecordReader::ReadPlayer(const json& root, Player& p) {
  const auto at = [&root](std::string_view key) { return Member(root, key); };
  ReadHexs(at(Keys::Hexs), p);
  ReadResources(at(Keys::PlayerResources), p);
  ReadEvents(at(Keys::PastEvents), p);
  // The lowest day is 1, so a stored 0 is raised to 1 and reported.
  p.SetSurvivalDays(Clamped(at(Keys::SurvivalDays), Keys::SurvivalDays, 1, Player::kMaxSurvivalDays,
                            p.SurvivalDays()));
  p.SetTutorialStep(
      Clamped(at(Keys::TutorialStep), Keys::TutorialStep, 0, kIntMax, p.TutorialStep()));
  p.SetIsTutorialComplite(
      Bool(at(Keys::IsTutorialComplite), Keys::IsTutorialComplite, p.IsTutorialComplite()));
  p.SetIsBuyADSOffer(Bool(at(Keys::IsBuyADSOffer), Keys::IsBuyADSOffer, p.IsBuyADSOffer()));
  p.SetIsGDPRUsed(Bool(at(Keys::IsGDPRUsed), Keys::IsGDPRUsed, p.IsGDPRUsed()));
  p.SetIsMusicOn(Bool(at(Keys::IsMusicOn), Keys::IsMusicOn, p.IsMusicOn()));
  p.SetIsSoundOn(Bool(at(Keys::IsSoundOn), Keys::IsSoundOn, p.IsSoundOn()));
  p.SetIsVibrationOn(Bool(at(Keys::IsVibrationOn), Keys::IsVibrationOn, p.IsVibrationOn()));
  p.IsRateUs = Bool(at(Keys::IsRateUs), Keys::IsRateUs, p.IsRateUs);
  ReadDate(at(Keys::DateLastRateTry), p);
}

}  // namespace

// Lines follow the order in which fields first needed a repair. A field repaired three times ends
// with "(and 2 more)", as its first case is already described.
std::vector<std::string> SaveGameReader::Result::RepairLines() const {
  std::vector<std::string> lines;
  lines.reserve(repairs.size());
  for (const Repair& repair : repairs) {
    std::string line = repair.field + ": " + repair.what;
    if (repair.count > 1) {
      line += " (and " + std::to_string(repair.count - 1) + " more)";
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

SaveGameReader::Result SaveGameReader::Read(std::string_view text, Player& player,
                                            const HexKinds* kinds,
                                            std::span<const glm::ivec2> island) {
  Result result;
  // Checked before parsing, so an oversized text costs neither a parse nor a document.
  if (text.size() > kMaxTextBytes) {
    result.status = Status::TooLarge;
    result.message = "the text is larger than " + std::to_string(kMaxTextBytes) + " bytes";
    return result;
  }
  json document;
  // The parser writes its reason straight into the message, so the two failing cases set only the
  // status. A broken depth or duplicate-key rule counts as a wrong shape, not as broken JSON.
  switch (SaveTextParser::Parse(text, document, result.message)) {
    case SaveTextParser::Outcome::Parsed:
      break;
    case SaveTextParser::Outcome::NotJson:
      result.status = Status::NotJson;
      return result;
    case SaveTextParser::Outcome::BreaksARule:
      result.status = Status::WrongShape;
      return result;
  }
  if (!document.is_object()) {
    result.status = Status::WrongShape;
    result.message = "the text is not a JSON object";
    return result;
  }
  if (document.empty()) {  // the parser keeps the save's own keys only
    result.status = Status::WrongShape;
    result.message = "the object holds none of the save game's keys";
    return result;
  }
  // Reading into a separate record keeps the caller's player untouched on every early return
  // above. Repairs do not change the status: a text whose fields were all reset is still Ok, so a
  // caller that cares must look at repairedValues.
  Player read{Player::QuietTag{}};
  RecordReader(result, kinds, island).ReadPlayer(document, read);
  player = std::move(read);
  return result;
}

// Runs without a table of kinds or an island, so a tile type beyond the named ones is reported as
// a repair here even if Read would accept it with a table, and positions off the island go
// unnoticed.
SaveGameReader::Result SaveGameReader::Check(std::string_view text) {
  Player scratch{Player::QuietTag{}};
  return Read(text, scratch);
}

}  // namespace Common

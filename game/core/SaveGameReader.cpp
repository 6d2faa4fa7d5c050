#include "game/core/SaveGameReader.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/core/JsonCursor.h"
#include "game/core/Player.h"
#include "game/core/SaveGameKeys.h"

namespace Common {
namespace {

using Keys = SaveGameKeys;
using Kind = JsonCursor::Kind;

constexpr int64_t kIntMin = std::numeric_limits<int>::min();
constexpr int64_t kIntMax = std::numeric_limits<int>::max();
// Building levels beyond this are not reachable in play; the cap keeps upgrade prices finite.
constexpr int64_t kMaxHexLevel = 9999;
// The last moment a file time can name (9999-12-31 23:59:59.9999999 UTC).
constexpr int64_t kMaxFileTime = 2650467743999999999LL;
constexpr int kLastHexState = static_cast<int>(Environment::HexState::Open);
constexpr int kLastHexType = static_cast<int>(Environment::HexType::Portal);
constexpr int kLastResourceType = static_cast<int>(ResourceType::CrystalViolet);

// Reads the fields of one save text into a record, value by value.
class PlayerParser {
 public:
  PlayerParser(std::string_view text, SaveGameReader::Result& result)
      : cursor_(text), result_(result) {}

  // Reads the whole text; false when it is not JSON or not a save.
  bool Parse(Player& player);

 private:
  void Repair(std::string_view key);
  // Skips a value of the wrong kind for `key`; the field keeps what it had.
  void SkipWrongKind(std::string_view key);
  bool ReadMember(Player& player, std::string_view key);
  void ReadInt(std::string_view key, int64_t low, int64_t high, int64_t& out);
  int ReadClamped(std::string_view key, int64_t low, int64_t high, int current);
  template <typename Setter>
  void ReadBool(std::string_view key, bool current, Setter set);
  int ReadEnum(std::string_view key, int last, int current);
  void ReadHexs(Player& player);
  void ReadHex(Hex& hex);
  void ReadPosition(Hex& hex);
  void ReadResources(Player& player);
  bool ReadResource(ResourceType& type, int& count);
  void ReadEvents(Player& player);
  void ReadDate(Player& player);

  JsonCursor cursor_;
  SaveGameReader::Result& result_;
  int knownKeys_ = 0;
};

void PlayerParser::Repair(std::string_view key) {
  if (result_.repairedValues++ == 0) {
    result_.firstRepaired.assign(key);
  }
}

void PlayerParser::SkipWrongKind(std::string_view key) {
  if (cursor_.SkipValue()) {
    Repair(key);
  }
}

void PlayerParser::ReadInt(std::string_view key, int64_t low, int64_t high, int64_t& out) {
  if (cursor_.Peek() != Kind::Number) {
    SkipWrongKind(key);
    return;
  }
  JsonCursor::Number number;
  if (!cursor_.ReadNumber(number)) {
    return;
  }
  if (!number.integral) {
    Repair(key);
    return;
  }
  out = std::clamp(number.value, low, high);
  if (out != number.value || number.saturated) {
    Repair(key);
  }
}

int PlayerParser::ReadClamped(std::string_view key, int64_t low, int64_t high, int current) {
  int64_t value = current;
  ReadInt(key, low, high, value);
  return static_cast<int>(value);
}

int PlayerParser::ReadEnum(std::string_view key, int last, int current) {
  int64_t value = current;
  ReadInt(key, kIntMin, kIntMax, value);
  if (value < 0 || value > last) {
    Repair(key);
    return current;
  }
  return static_cast<int>(value);
}

template <typename Setter>
void PlayerParser::ReadBool(std::string_view key, bool current, Setter set) {
  bool value = current;
  if (cursor_.Peek() != Kind::Bool) {
    SkipWrongKind(key);
  } else if (cursor_.ReadBool(value)) {
    set(value);
  }
}

void PlayerParser::ReadPosition(Hex& hex) {
  if (cursor_.Peek() != Kind::Object) {
    SkipWrongKind(Keys::HexPosition);
    return;
  }
  glm::ivec2 position = hex.GetHexPosition();
  cursor_.BeginObject();
  bool first = true;
  std::string_view key;
  while (cursor_.NextMember(first, key)) {
    if (key == Keys::PositionX) {
      position.x = ReadClamped(Keys::HexPosition, kIntMin, kIntMax, position.x);
    } else if (key == Keys::PositionY) {
      position.y = ReadClamped(Keys::HexPosition, kIntMin, kIntMax, position.y);
    } else {
      cursor_.SkipValue();
    }
  }
  hex.SetHexPosition(position);
}

void PlayerParser::ReadHex(Hex& hex) {
  cursor_.BeginObject();
  bool first = true;
  std::string_view key;
  while (cursor_.NextMember(first, key)) {
    if (key == Keys::HexState) {
      const int state =
          ReadEnum(Keys::HexState, kLastHexState, static_cast<int>(hex.GetHexState()));
      hex.SetHexState(static_cast<Environment::HexState>(state));
    } else if (key == Keys::HexPosition) {
      ReadPosition(hex);
    } else if (key == Keys::HexType) {
      const int type = ReadEnum(Keys::HexType, kLastHexType, static_cast<int>(hex.GetHexType()));
      hex.SetHexType(static_cast<Environment::HexType>(type));
    } else if (key == Keys::HexLevel) {
      hex.SetHexLevel(ReadClamped(Keys::HexLevel, 0, kMaxHexLevel, hex.GetHexLevel()));
    } else if (key == Keys::ZonePrice) {
      hex.SetZonePrice(ReadClamped(Keys::ZonePrice, 0, kIntMax, hex.ZonePrice()));
    } else if (key == Keys::ZoneStockpile) {
      hex.SetZoneStockpile(ReadClamped(Keys::ZoneStockpile, 0, kIntMax, hex.ZoneStockpile()));
    } else {
      cursor_.SkipValue();
    }
  }
}

void PlayerParser::ReadHexs(Player& player) {
  if (cursor_.Peek() != Kind::Array) {
    SkipWrongKind(Keys::Hexs);
    return;
  }
  Player::HexList hexs;
  cursor_.BeginArray();
  bool first = true;
  while (cursor_.NextElement(first)) {
    if (cursor_.Peek() != Kind::Object) {
      SkipWrongKind(Keys::Hexs);
      continue;
    }
    auto hex = std::make_shared<Hex>();
    ReadHex(*hex);
    hexs.push_back(std::move(hex));
  }
  player.Hexs() = std::move(hexs);
}

// One resource entry; false when it names no known kind.
bool PlayerParser::ReadResource(ResourceType& type, int& count) {
  int64_t rawType = -1;
  int64_t rawCount = 0;
  cursor_.BeginObject();
  bool first = true;
  std::string_view key;
  while (cursor_.NextMember(first, key)) {
    if (key == Keys::ResourceType) {
      ReadInt(Keys::ResourceType, kIntMin, kIntMax, rawType);
    } else if (key == Keys::ResourceCount) {
      ReadInt(Keys::ResourceCount, kIntMin, kIntMax, rawCount);
    } else {
      cursor_.SkipValue();
    }
  }
  type = static_cast<ResourceType>(rawType);
  count = static_cast<int>(rawCount);
  return rawType >= 0 && rawType <= kLastResourceType;
}

void PlayerParser::ReadResources(Player& player) {
  if (cursor_.Peek() != Kind::Array) {
    SkipWrongKind(Keys::PlayerResources);
    return;
  }
  std::vector<ResourceUnit> resources;
  cursor_.BeginArray();
  bool first = true;
  while (cursor_.NextElement(first)) {
    ResourceType type = ResourceType::None;
    int count = 0;
    if (cursor_.Peek() != Kind::Object) {
      SkipWrongKind(Keys::PlayerResources);
      continue;
    }
    const bool known = ReadResource(type, count);
    const bool duplicate = std::any_of(resources.begin(), resources.end(), [type](auto& unit) {
      return unit.GetResourceType() == type;
    });
    if (!known || duplicate) {  // lookups take the first entry of a kind: later ones are dead
      Repair(Keys::PlayerResources);
      continue;
    }
    resources.emplace_back(type, count);
  }
  // Every record holds a coin entry.
  if (!std::any_of(resources.begin(), resources.end(),
                   [](auto& unit) { return unit.GetResourceType() == ResourceType::Coin; })) {
    resources.emplace_back(ResourceType::Coin, 0);
    Repair(Keys::PlayerResources);
  }
  player.PlayerResources() = std::move(resources);
}

void PlayerParser::ReadEvents(Player& player) {
  if (cursor_.Peek() != Kind::Array) {
    SkipWrongKind(Keys::PastEvents);
    return;
  }
  std::vector<int> events;
  cursor_.BeginArray();
  bool first = true;
  while (cursor_.NextElement(first)) {
    int64_t id = kIntMax + int64_t{1};  // stays out of range unless an integer is read
    if (cursor_.Peek() == Kind::Number) {
      JsonCursor::Number number;
      if (cursor_.ReadNumber(number) && number.integral && !number.saturated) {
        id = number.value;
      }
    } else {
      cursor_.SkipValue();
    }
    const bool usable = id >= kIntMin && id <= kIntMax;
    if (!usable || std::find(events.begin(), events.end(), id) != events.end()) {
      Repair(Keys::PastEvents);
      continue;
    }
    events.push_back(static_cast<int>(id));
  }
  player.PastEvents() = std::move(events);
}

void PlayerParser::ReadDate(Player& player) {
  if (cursor_.Peek() != Kind::Object) {
    SkipWrongKind(Keys::DateLastRateTry);
    return;
  }
  int64_t ticks = player.DateLastRateTry().value;
  cursor_.BeginObject();
  bool first = true;
  std::string_view key;
  while (cursor_.NextMember(first, key)) {
    if (key != Keys::DateValue) {
      cursor_.SkipValue();
      continue;
    }
    int64_t read = 0;
    ReadInt(Keys::DateLastRateTry, std::numeric_limits<int64_t>::min(),
            std::numeric_limits<int64_t>::max(), read);
    // A moment no calendar can name counts as "never asked".
    if (read < 0 || read > kMaxFileTime) {
      Repair(Keys::DateLastRateTry);
      read = 0;
    }
    ticks = read;
  }
  player.SetDateLastRateTry(JsonDateTime(ticks));
}

// Reads the value of a known key; false for a key the save does not have. Repairs are reported
// under the constant key names: the parsed key's text may not outlive the next string read.
bool PlayerParser::ReadMember(Player& p, std::string_view key) {
  if (key == Keys::Hexs) {
    ReadHexs(p);
  } else if (key == Keys::PlayerResources) {
    ReadResources(p);
  } else if (key == Keys::PastEvents) {
    ReadEvents(p);
  } else if (key == Keys::SurvivalDays) {
    p.SetSurvivalDays(ReadClamped(Keys::SurvivalDays, 1, kIntMax, p.SurvivalDays()));
  } else if (key == Keys::TutorialStep) {
    p.SetTutorialStep(ReadClamped(Keys::TutorialStep, 0, kIntMax, p.TutorialStep()));
  } else if (key == Keys::IsTutorialComplite) {
    ReadBool(Keys::IsTutorialComplite, p.IsTutorialComplite(),
             [&p](bool v) { p.SetIsTutorialComplite(v); });
  } else if (key == Keys::IsBuyADSOffer) {
    ReadBool(Keys::IsBuyADSOffer, p.IsBuyADSOffer(), [&p](bool v) { p.SetIsBuyADSOffer(v); });
  } else if (key == Keys::IsGDPRUsed) {
    ReadBool(Keys::IsGDPRUsed, p.IsGDPRUsed(), [&p](bool v) { p.SetIsGDPRUsed(v); });
  } else if (key == Keys::IsMusicOn) {
    ReadBool(Keys::IsMusicOn, p.IsMusicOn(), [&p](bool v) { p.SetIsMusicOn(v); });
  } else if (key == Keys::IsSoundOn) {
    ReadBool(Keys::IsSoundOn, p.IsSoundOn(), [&p](bool v) { p.SetIsSoundOn(v); });
  } else if (key == Keys::IsVibrationOn) {
    ReadBool(Keys::IsVibrationOn, p.IsVibrationOn(), [&p](bool v) { p.SetIsVibrationOn(v); });
  } else if (key == Keys::IsRateUs) {
    ReadBool(Keys::IsRateUs, p.IsRateUs, [&p](bool v) { p.IsRateUs = v; });
  } else if (key == Keys::DateLastRateTry) {
    ReadDate(p);
  } else {
    return false;
  }
  return true;
}

bool PlayerParser::Parse(Player& player) {
  if (cursor_.Peek() != Kind::Object) {
    const bool json = cursor_.SkipValue() && cursor_.FinishDocument();
    result_.status = json ? SaveGameReader::Status::WrongShape : SaveGameReader::Status::NotJson;
    result_.message = json ? "the text is not a JSON object" : cursor_.Error();
    return false;
  }
  cursor_.BeginObject();
  bool first = true;
  std::string_view key;
  while (cursor_.NextMember(first, key)) {
    // The key's view may not outlive the next string read: dispatch on it at once.
    if (ReadMember(player, key)) {
      ++knownKeys_;
    } else {
      cursor_.SkipValue();
    }
  }
  if (!cursor_.FinishDocument()) {
    result_.status = SaveGameReader::Status::NotJson;
    result_.message = cursor_.Error();
    return false;
  }
  if (knownKeys_ == 0) {
    result_.status = SaveGameReader::Status::WrongShape;
    result_.message = "the object holds none of the save game's keys";
    return false;
  }
  return true;
}

}  // namespace

SaveGameReader::Result SaveGameReader::Read(std::string_view text, Player& player) {
  Result result;
  if (text.size() > kMaxTextBytes) {
    result.status = Status::TooLarge;
    result.message = "the text is larger than " + std::to_string(kMaxTextBytes) + " bytes";
    return result;
  }
  Player read{Player::QuietTag{}};
  PlayerParser parser(text, result);
  if (parser.Parse(read)) {
    player = std::move(read);
  } else {
    result.repairedValues = 0;
    result.firstRepaired.clear();
  }
  return result;
}

SaveGameReader::Result SaveGameReader::Check(std::string_view text) {
  Player scratch{Player::QuietTag{}};
  return Read(text, scratch);
}

}  // namespace Common

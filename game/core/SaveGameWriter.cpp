/*
 * Turns a Player into compact JSON by appending straight to one string, with no document tree in
 * between. WriteTo fixes the order of the keys, the Write helpers emit the nested values, and
 * JsonText puts in the commas. They all share one JsonText, so its comma state carries over from
 * helper to helper. Nothing checks the nesting: a Key must be followed by one value, and an Open
 * by its matching Close.
 */
#include "game/core/SaveGameWriter.h"

#include <charconv>
#include <cstdint>
#include <string_view>

#include "game/core/Player.h"
#include "game/core/SaveGameKeys.h"

namespace Common {
namespace {

using Keys = SaveGameKeys;

// Appends JSON text to a string; every value in the save is an integer, a boolean, an array or
// an object whose keys need no escaping.
class JsonText {
 public:
  explicit JsonText(std::string& text) : text_(text) {}

  // Takes the comma that parts it from the previous member, then clears the flag so that its value
  // follows the colon directly.
  void Key(std::string_view key) {
    Separate();
    text_ += '"';
    text_ += key;
    text_ += "\":";
    needComma_ = false;
  }
  void Open(char bracket) {
    Separate();
    text_ += bracket;
    needComma_ = false;
  }
  // No Separate here, so an empty container comes out as "[]" and a last element gets no trailing
  // comma. The closed container then counts as a finished value of its parent: Number(2) after
  // "[1]" gives "[1],2".
  void Close(char bracket) {
    text_ += bracket;
    needComma_ = true;
  }
  void Number(int64_t value) {
    Separate();
    // The longest int64_t, -9223372036854775808, takes 20 characters, so to_chars cannot run out
    // of room. It writes no terminator; the returned pointer marks the end.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text_.append(digits, end);
    needComma_ = true;
  }
  void Bool(bool value) {
    Separate();
    text_ += value ? "true" : "false";
    needComma_ = true;
  }

 private:
  void Separate() {
    if (needComma_) {
      text_ += ',';
    }
  }

  std::string& text_;
  // One flag serves any depth: Open clears it for the first child, Close sets it for the parent's
  // next value.
  bool needComma_ = false;
};

// Enums are stored as their integers, so renumbering an enumerator changes what existing saves
// mean.
void WriteHex(JsonText& json, const Hex& hex) {
  json.Open('{');
  json.Key(Keys::HexState);
  json.Number(static_cast<int>(hex.GetHexState()));
  json.Key(Keys::HexPosition);
  json.Open('{');
  json.Key(Keys::PositionX);
  json.Number(hex.GetHexPosition().x);
  json.Key(Keys::PositionY);
  json.Number(hex.GetHexPosition().y);
  json.Close('}');
  json.Key(Keys::HexType);
  json.Number(static_cast<int>(hex.GetHexType()));
  json.Key(Keys::HexLevel);
  json.Number(hex.GetHexLevel());
  json.Key(Keys::ZonePrice);
  json.Number(hex.ZonePrice());
  json.Key(Keys::ZoneStockpile);
  json.Number(hex.ZoneStockpile());
  json.Close('}');
}

void WriteHexs(JsonText& json, const Player::HexList& hexs) {
  json.Open('[');
  for (const std::shared_ptr<Hex>& hex : hexs) {
    // A null entry is dropped, not written as null, so the array can be shorter than the list.
    if (hex != nullptr) {
      WriteHex(json, *hex);
    }
  }
  json.Close(']');
}

void WriteResources(JsonText& json, const std::vector<ResourceUnit>& resources) {
  json.Open('[');
  for (const ResourceUnit& unit : resources) {
    json.Open('{');
    json.Key(Keys::ResourceType);
    json.Number(static_cast<int>(unit.GetResourceType()));
    json.Key(Keys::ResourceCount);
    json.Number(unit.ResourceCount());
    json.Close('}');
  }
  json.Close(']');
}

void WriteEvents(JsonText& json, const std::vector<int>& events) {
  json.Open('[');
  for (const int event : events) {
    json.Number(event);
  }
  json.Close(']');
}

void WriteFlag(JsonText& json, std::string_view key, bool value) {
  json.Key(key);
  json.Bool(value);
}

}  // namespace

std::string SaveGameWriter::Write(const Player& player) {
  std::string text;
  WriteTo(player, text);
  return text;
}

void SaveGameWriter::WriteTo(const Player& player, std::string& text) {
  // The buffer may still hold the previous save, and everything below appends.
  text.clear();
  JsonText json(text);
  json.Open('{');
  json.Key(Keys::Hexs);
  WriteHexs(json, player.Hexs());
  json.Key(Keys::PlayerResources);
  WriteResources(json, player.PlayerResources());
  json.Key(Keys::PastEvents);
  WriteEvents(json, player.PastEvents());
  json.Key(Keys::SurvivalDays);
  json.Number(player.SurvivalDays());
  json.Key(Keys::TutorialStep);
  json.Number(player.TutorialStep());
  WriteFlag(json, Keys::IsTutorialComplite, player.IsTutorialComplite());
  WriteFlag(json, Keys::IsBuyADSOffer, player.IsBuyADSOffer());
  WriteFlag(json, Keys::IsGDPRUsed, player.IsGDPRUsed());
  WriteFlag(json, Keys::IsMusicOn, player.IsMusicOn());
  WriteFlag(json, Keys::IsSoundOn, player.IsSoundOn());
  WriteFlag(json, Keys::IsVibrationOn, player.IsVibrationOn());
  WriteFlag(json, Keys::IsRateUs, player.IsRateUs);
  json.Key(Keys::DateLastRateTry);
  json.Open('{');
  json.Key(Keys::DateValue);
  json.Number(player.DateLastRateTry().value);
  json.Close('}');
  json.Close('}');
}

}  // namespace Common

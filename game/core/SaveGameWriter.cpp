#include "game/core/SaveGameWriter.h"

#include <charconv>
#include <cstdint>

#include "game/core/Player.h"
#include "game/core/SaveGameKeys.h"

namespace Common {
namespace {

using Keys = SaveGameKeys;

void AppendInt(std::string& out, int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
  out.append(digits, end);
}

// Appends `"key":` with a leading comma unless it is the first key of its object.
void AppendKey(std::string& out, std::string_view key, bool first = false) {
  if (!first) {
    out.push_back(',');
  }
  out.push_back('"');
  out.append(key);
  out.append("\":");
}

void AppendBool(std::string& out, std::string_view key, bool value) {
  AppendKey(out, key);
  out.append(value ? "true" : "false");
}

void AppendHex(std::string& out, const Hex& hex) {
  out.push_back('{');
  AppendKey(out, Keys::HexState, true);
  AppendInt(out, static_cast<int>(hex.GetHexState()));
  AppendKey(out, Keys::HexPosition);
  out.push_back('{');
  AppendKey(out, Keys::PositionX, true);
  AppendInt(out, hex.GetHexPosition().x);
  AppendKey(out, Keys::PositionY);
  AppendInt(out, hex.GetHexPosition().y);
  out.push_back('}');
  AppendKey(out, Keys::HexType);
  AppendInt(out, static_cast<int>(hex.GetHexType()));
  AppendKey(out, Keys::HexLevel);
  AppendInt(out, hex.GetHexLevel());
  AppendKey(out, Keys::ZonePrice);
  AppendInt(out, hex.ZonePrice());
  AppendKey(out, Keys::ZoneStockpile);
  AppendInt(out, hex.ZoneStockpile());
  out.push_back('}');
}

void AppendHexs(std::string& out, const Player::HexList& hexs) {
  AppendKey(out, Keys::Hexs, true);
  out.push_back('[');
  bool first = true;
  for (const std::shared_ptr<Hex>& hex : hexs) {
    if (hex == nullptr) {
      continue;
    }
    if (!first) {
      out.push_back(',');
    }
    first = false;
    AppendHex(out, *hex);
  }
  out.push_back(']');
}

void AppendResources(std::string& out, const std::vector<ResourceUnit>& resources) {
  AppendKey(out, Keys::PlayerResources);
  out.push_back('[');
  for (size_t i = 0; i < resources.size(); ++i) {
    if (i > 0) {
      out.push_back(',');
    }
    out.push_back('{');
    AppendKey(out, Keys::ResourceType, true);
    AppendInt(out, static_cast<int>(resources[i].GetResourceType()));
    AppendKey(out, Keys::ResourceCount);
    AppendInt(out, resources[i].ResourceCount());
    out.push_back('}');
  }
  out.push_back(']');
}

void AppendEvents(std::string& out, const std::vector<int>& events) {
  AppendKey(out, Keys::PastEvents);
  out.push_back('[');
  for (size_t i = 0; i < events.size(); ++i) {
    if (i > 0) {
      out.push_back(',');
    }
    AppendInt(out, events[i]);
  }
  out.push_back(']');
}

}  // namespace

std::string SaveGameWriter::Write(const Player& player) {
  std::string out;
  out.reserve(512 + player.Hexs().size() * 200);
  AppendTo(player, out);
  return out;
}

void SaveGameWriter::AppendTo(const Player& player, std::string& out) {
  out.push_back('{');
  AppendHexs(out, player.Hexs());
  AppendResources(out, player.PlayerResources());
  AppendEvents(out, player.PastEvents());
  AppendKey(out, Keys::SurvivalDays);
  AppendInt(out, player.SurvivalDays());
  AppendKey(out, Keys::TutorialStep);
  AppendInt(out, player.TutorialStep());
  AppendBool(out, Keys::IsTutorialComplite, player.IsTutorialComplite());
  AppendBool(out, Keys::IsBuyADSOffer, player.IsBuyADSOffer());
  AppendBool(out, Keys::IsGDPRUsed, player.IsGDPRUsed());
  AppendBool(out, Keys::IsMusicOn, player.IsMusicOn());
  AppendBool(out, Keys::IsSoundOn, player.IsSoundOn());
  AppendBool(out, Keys::IsVibrationOn, player.IsVibrationOn());
  AppendBool(out, Keys::IsRateUs, player.IsRateUs);
  AppendKey(out, Keys::DateLastRateTry);
  out.push_back('{');
  AppendKey(out, Keys::DateValue, true);
  AppendInt(out, player.DateLastRateTry().value);
  out.append("}}");
}

}  // namespace Common

#include "game/core/SaveGameWriter.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "game/core/Player.h"
#include "game/core/SaveGameKeys.h"

namespace Common {
namespace {

using Keys = SaveGameKeys;
using Json = nlohmann::ordered_json;

// ordered_json takes std::string keys.
Json& At(Json& object, std::string_view key) {
  return object[std::string(key)];
}

Json HexObject(const Hex& hex) {
  Json object;
  At(object, Keys::HexState) = static_cast<int>(hex.GetHexState());
  Json& position = At(object, Keys::HexPosition);
  At(position, Keys::PositionX) = hex.GetHexPosition().x;
  At(position, Keys::PositionY) = hex.GetHexPosition().y;
  At(object, Keys::HexType) = static_cast<int>(hex.GetHexType());
  At(object, Keys::HexLevel) = hex.GetHexLevel();
  At(object, Keys::ZonePrice) = hex.ZonePrice();
  At(object, Keys::ZoneStockpile) = hex.ZoneStockpile();
  return object;
}

Json HexList(const Player::HexList& hexs) {
  Json list = Json::array();
  for (const std::shared_ptr<Hex>& hex : hexs) {
    if (hex != nullptr) {
      list.push_back(HexObject(*hex));
    }
  }
  return list;
}

Json ResourceList(const std::vector<ResourceUnit>& resources) {
  Json list = Json::array();
  for (const ResourceUnit& unit : resources) {
    Json object;
    At(object, Keys::ResourceType) = static_cast<int>(unit.GetResourceType());
    At(object, Keys::ResourceCount) = unit.ResourceCount();
    list.push_back(std::move(object));
  }
  return list;
}

}  // namespace

std::string SaveGameWriter::Write(const Player& player) {
  Json root;
  At(root, Keys::Hexs) = HexList(player.Hexs());
  At(root, Keys::PlayerResources) = ResourceList(player.PlayerResources());
  At(root, Keys::PastEvents) = player.PastEvents();
  At(root, Keys::SurvivalDays) = player.SurvivalDays();
  At(root, Keys::TutorialStep) = player.TutorialStep();
  At(root, Keys::IsTutorialComplite) = player.IsTutorialComplite();
  At(root, Keys::IsBuyADSOffer) = player.IsBuyADSOffer();
  At(root, Keys::IsGDPRUsed) = player.IsGDPRUsed();
  At(root, Keys::IsMusicOn) = player.IsMusicOn();
  At(root, Keys::IsSoundOn) = player.IsSoundOn();
  At(root, Keys::IsVibrationOn) = player.IsVibrationOn();
  At(root, Keys::IsRateUs) = player.IsRateUs;
  At(At(root, Keys::DateLastRateTry), Keys::DateValue) = player.DateLastRateTry().value;
  return root.dump();
}

}  // namespace Common

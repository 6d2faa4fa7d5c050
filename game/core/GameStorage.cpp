/*
 * Turns the game file into the base parameters and the list of building records, checking values
 * as they are read. Read takes the parameters first, then the buildings, and last makes sure that
 * a castle and a tower are among them. Problems go to the reader, so a storage is returned even
 * from a faulty file. UseTexts fills in the building names afterwards.
 */
#include "game/core/GameStorage.h"

#include "game/core/AssetReader.h"
#include "game/core/EnumNames.h"
#include "game/core/TextTable.h"

namespace Common {

// The pointer leads into the list itself, so it holds only while this storage lives and its list
// is not changed.
const BuildingSettings* GameStorage::GetConcreteBuildingSettings(
    Environment::HexType buildingType) const {
  for (const BuildingSettings& settings : buildingSettingsList_) {
    if (settings.BuildingType == buildingType) {
      return &settings;
    }
  }
  return nullptr;
}

}  // namespace Common

namespace Common {

namespace {

GameBaseParameters ReadParameters(AssetReader& object) {
  constexpr float kLongest = 86400.0f;  // a day: no period, invasion or interval is longer
  GameBaseParameters p;
  object.Int("CoastBaseResource", p.CoastBaseResource, Need::Optional, 0);
  object.Int("CoastBonusResource", p.CoastBonusResource, Need::Optional, 0);
  constexpr float kPhase = GameBaseParameters::kShortestPhase;
  constexpr float kInterval = GameBaseParameters::kShortestSpawnInterval;
  object.Float("PeriodDuration", p.PeriodDuration, Need::Optional, kPhase, kLongest);
  object.Float("InvasionDuration", p.InvasionDuration, Need::Optional, kPhase, kLongest);
  object.Float("BaseTimeBetweenEnemies", p.BaseTimeBetweenEnemies, Need::Optional, kInterval,
               kLongest);
  object.Float("MinimumTimeBetweenEnemies", p.MinimumTimeBetweenEnemies, Need::Optional, kInterval,
               kLongest);
  // The emptiness test runs only when the list was read, so a failed read does not draw this
  // second message.
  if (object.ColourList("GradeColors", p.GradeColors, Need::Required) && p.GradeColors.empty()) {
    object.FieldProblem("GradeColors",
                        "must hold at least one colour (buildings are tinted by it)");
  }
  object.Int("PlayerLevelToRateUs", p.PlayerLevelToRateUs, Need::Optional);
  object.Int("ReRateUsDelta", p.ReRateUsDelta, Need::Optional, 0);
  object.Int("PlayerLevelToInterstitial", p.PlayerLevelToInterstitial, Need::Optional);
  return p;
}

BuildingSettings ReadBuilding(AssetReader& entry) {
  BuildingSettings settings;
  if (entry.Enum("BuildingType", settings.BuildingType, EnumNames::kHexType, Need::Required) &&
      settings.BuildingType == Environment::HexType::None) {
    entry.FieldProblem("BuildingType", "must name a building kind, not \"None\"");
  }
  entry.Int("BaseUpgradePrice", settings.BaseUpgradePrice, Need::Optional, 0);
  entry.Float("UpgradeFactor", settings.UpgradeFactor, Need::Optional, 0.0f, 10.0f);
  entry.Int("CastleDependency", settings.CastleDependency, Need::Optional, 0);
  return settings;
}

}  // namespace

// Works on the entries present at the time, so it has to run after the list is filled; a later
// call with another table replaces the names.
void GameStorage::UseTexts(const TextTable& texts) {
  for (BuildingSettings& settings : buildingSettingsList_) {
    settings.BuildingName = texts.Get(
        "building." + std::string(EnumNames::NameOf(EnumNames::kHexType, settings.BuildingType)));
  }
}

GameStorage GameStorage::Read(AssetReader& file) {
  Common::GameBaseParameters parameters;
  file.Object("GameBaseParameters", Need::Required,
              [&](AssetReader& object) { parameters = ReadParameters(object); });
  std::vector<BuildingSettings> buildings;
  file.List("BuildingSettings", Need::Required, "BuildingType",
            [&](AssetReader& entry, std::size_t) {
              BuildingSettings settings = ReadBuilding(entry);
              for (std::size_t i = 0; i < buildings.size(); ++i) {
                // A repeated kind is reported and dropped, and the first record stays. The return
                // leaves only this callback: from Castle, Tower, Castle two records remain.
                if (buildings[i].BuildingType == settings.BuildingType) {
                  entry.Duplicate(EnumNames::NameOf(EnumNames::kHexType, settings.BuildingType), i);
                  return;
                }
              }
              buildings.push_back(std::move(settings));
            });
  // Built before the check below so that the check can use the storage's own lookup. Both locals
  // are moved from here.
  GameStorage storage(std::move(parameters), std::move(buildings));
  // Without the key the missing list is the one problem to report; a list that is present but
  // empty gets both messages.
  if (file.Has("BuildingSettings")) {
    for (Environment::HexType needed :
         {Environment::HexType::Castle, Environment::HexType::Tower}) {
      if (storage.GetConcreteBuildingSettings(needed) == nullptr) {
        file.FieldProblem("BuildingSettings",
                          "has no entry for " +
                              AssetReader::Quote(EnumNames::NameOf(EnumNames::kHexType, needed)) +
                              " (its upgrade bar needs one)");
      }
    }
  }
  return storage;
}

}  // namespace Common

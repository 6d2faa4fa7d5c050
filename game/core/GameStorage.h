#pragma once

#include <utility>
#include <vector>

#include "game/core/BuildingSettings.h"
#include "game/core/GameBaseParameters.h"
#include "game/core/HexType.h"

namespace Common {

class AssetReader;
class TextTable;

// The game's shared tuning: the base parameters and one upgrade record per building kind.
// Loaded once from assets/config/game.json and shared read-only by reference.
class GameStorage {
 public:
  GameStorage() = default;
  GameStorage(Common::GameBaseParameters parameters, std::vector<BuildingSettings> buildings)
      : gameBaseParameters_(std::move(parameters)), buildingSettingsList_(std::move(buildings)) {}

  const Common::GameBaseParameters& GameBaseParameters() const { return gameBaseParameters_; }
  const std::vector<BuildingSettings>& BuildingSettingsList() const {
    return buildingSettingsList_;
  }

  // The first entry, in list order, for `buildingType`; null when none matches.
  const BuildingSettings* GetConcreteBuildingSettings(Environment::HexType buildingType) const;

  // Reads the game file ({"GameBaseParameters": {...}, "BuildingSettings": [...]}). The castle
  // and tower bars look their settings up unconditionally and tinting indexes GradeColors, so a
  // file without a Castle or Tower entry or with no grade colour is reported.
  static GameStorage Read(AssetReader& file);
  // Names every building from `texts` ("building.<kind>").
  void UseTexts(const TextTable& texts);

 private:
  Common::GameBaseParameters gameBaseParameters_;
  std::vector<BuildingSettings> buildingSettingsList_;
};

}  // namespace Common

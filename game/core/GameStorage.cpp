#include "core/GameStorage.h"

namespace Common {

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

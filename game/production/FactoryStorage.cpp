#include "game/production/FactoryStorage.h"

#include <string>

#include "game/core/AssetReader.h"
#include "game/core/EnumNames.h"

namespace Factory {

using Common::AssetReader;
using Common::Need;
namespace Names = Common::EnumNames;

const FactorySettings* FactoryStorage::GetConcreteFactorySettings(Common::ResourceType kind) const {
  for (const FactorySettings& settings : factorySettings_) {
    if (settings.FactoryType == kind) {
      return &settings;
    }
  }
  return nullptr;
}

namespace {

FactorySettings ReadSettings(AssetReader& entry) {
  FactorySettings settings;
  if (entry.Enum("FactoryType", settings.FactoryType, Names::kResourceType, Need::Required) &&
      (settings.FactoryType == Common::ResourceType::None ||
       settings.FactoryType == Common::ResourceType::Coin)) {
    entry.FieldProblem("FactoryType", "must name a material a factory can produce, not " +
                                          AssetReader::Quote(Names::NameOf(Names::kResourceType,
                                                                           settings.FactoryType)));
  }
  entry.Int("BaseCapacity", settings.BaseCapacity, Need::Optional, 0);
  entry.Int("AdditionalCapacity", settings.AdditionalCapacity, Need::Optional, 0);
  entry.Int("MaximumWorkmenCount", settings.MaximumWorkmenCount, Need::Optional, 0);
  entry.Int("BaseUpgradePrice", settings.BaseUpgradePrice, Need::Optional, 0);
  entry.Float("UpgradeFactor", settings.UpgradeFactor, Need::Optional, 0.0f, 10.0f);
  entry.Text("FactoryName", settings.FactoryName, Need::Required, false);
  entry.Int("CastleDependency", settings.CastleDependency, Need::Optional, 0);
  return settings;
}

}  // namespace

FactoryStorage FactoryStorage::Read(AssetReader& file) {
  std::vector<FactorySettings> list;
  file.List("FactorySettings", Need::Required, "FactoryType", [&](AssetReader& entry, std::size_t) {
    FactorySettings settings = ReadSettings(entry);
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].FactoryType == settings.FactoryType) {
        entry.Duplicate(Names::NameOf(Names::kResourceType, settings.FactoryType), i);
        return;
      }
    }
    list.push_back(std::move(settings));
  });
  return FactoryStorage(std::move(list));
}

bool FactoryStorage::CheckKind(AssetReader& factory, Common::ResourceType kind) const {
  if (GetConcreteFactorySettings(kind) != nullptr) {
    return true;
  }
  factory.Problem("no factory settings for " +
                  AssetReader::Quote(Names::NameOf(Names::kResourceType, kind)));
  return false;
}

}  // namespace Factory

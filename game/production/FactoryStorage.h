#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/core/ResourceType.h"
#include "game/production/FactorySettings.h"

namespace Common {
class AssetErrors;
class AssetReader;
class TextTable;
}  // namespace Common
namespace Environment {
class IslandLayout;
}

namespace Factory {

// The factory tuning records, one per produced kind, in file order.
class FactoryStorage {
 public:
  FactoryStorage() = default;
  explicit FactoryStorage(std::vector<FactorySettings> settings)
      : factorySettings_(std::move(settings)) {}

  const std::vector<FactorySettings>& FactorySettingsList() const { return factorySettings_; }
  // The first record for `kind` in list order; null when there is none.
  const FactorySettings* GetConcreteFactorySettings(Common::ResourceType kind) const;

  // Names every factory from `texts` ("factory.<kind>").
  void UseTexts(const Common::TextTable& texts);

  // Reads the factory file ({"FactorySettings": [...]}).
  static FactoryStorage Read(Common::AssetReader& file);
  // Reports a factory of `kind` (placed by a layout file) that has no settings record.
  bool CheckKind(Common::AssetReader& factory, Common::ResourceType kind) const;
  // Reports, against `islandFile`, every factory tile whose kind has no settings record and
  // every resource field whose kind no factory gathers (no settings record for it).
  void CheckIsland(const Environment::IslandLayout& island, Common::AssetErrors& errors,
                   const std::string& islandFile) const;

 private:
  std::vector<FactorySettings> factorySettings_;
};

}  // namespace Factory

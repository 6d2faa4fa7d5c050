/*
 * Turns the factory file into settings records, looks them up by produced kind and checks other
 * files against them. Read builds the list; UseTexts then fills in the display names, which Read
 * leaves alone. CheckKind and CheckIsland rest on the same lookup and report problems through the
 * error collectors, so loading can go on and gather more of them.
 */
#include "game/production/FactoryStorage.h"

#include <string>

#include "game/core/AssetErrors.h"
#include "game/core/AssetReader.h"
#include "game/core/EnumNames.h"
#include "game/core/TextTable.h"
#include "game/world/IslandLayout.h"

namespace Factory {

using Common::AssetReader;
using Common::Need;
namespace Names = Common::EnumNames;

// The result points into the vector held here, so it is good only while this storage lives and is
// not assigned over.
const FactorySettings* FactoryStorage::GetConcreteFactorySettings(Common::ResourceType kind) const {
  for (const FactorySettings& settings : factorySettings_) {
    if (settings.FactoryType == kind) {
      return &settings;
    }
  }
  return nullptr;
}

void FactoryStorage::UseTexts(const Common::TextTable& texts) {
  for (FactorySettings& settings : factorySettings_) {
    // The name is a copy of the text at this moment: after a change of texts this must run again,
    // and settings copied out earlier keep their old name.
    settings.FactoryName = texts.Get(
        "factory." + std::string(Names::NameOf(Names::kResourceType, settings.FactoryType)));
  }
}

namespace {

FactorySettings ReadSettings(AssetReader& entry) {
  FactorySettings settings;
  // The kind is judged only when it was read; a failed Enum skips this second complaint.
  if (entry.Enum("FactoryType", settings.FactoryType, Names::kResourceType, Need::Required) &&
      (settings.FactoryType == Common::ResourceType::None ||
       settings.FactoryType == Common::ResourceType::Coin)) {
    entry.FieldProblem("FactoryType", "must name a material a factory can produce, not " +
                                          AssetReader::Quote(Names::NameOf(Names::kResourceType,
                                                                           settings.FactoryType)));
  }
  // Each capacity is held to the range 0 to kMaxCapacity on its own; their sum is not checked
  // here.
  constexpr int kCells = FactorySettings::kMaxCapacity;
  entry.Int("BaseCapacity", settings.BaseCapacity, Need::Optional, 0, kCells);
  entry.Int("AdditionalCapacity", settings.AdditionalCapacity, Need::Optional, 0, kCells);
  entry.Int("MaximumWorkmenCount", settings.MaximumWorkmenCount, Need::Optional, 0,
            FactorySettings::kMaxWorkmen);
  entry.Int("BaseUpgradePrice", settings.BaseUpgradePrice, Need::Optional, 0);
  entry.Float("UpgradeFactor", settings.UpgradeFactor, Need::Optional, 0.0f, 10.0f);
  entry.Int("CastleDependency", settings.CastleDependency, Need::Optional, 0);
  return settings;
}

}  // namespace

FactoryStorage FactoryStorage::Read(AssetReader& file) {
  std::vector<FactorySettings> list;
  file.List("FactorySettings", Need::Required, "FactoryType", [&](AssetReader& entry, std::size_t) {
    FactorySettings settings = ReadSettings(entry);
    for (std::size_t i = 0; i < list.size(); ++i) {
      // The first record of a kind wins. The return leaves only this entry's callback, so the
      // entries after a duplicate are still read.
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

void FactoryStorage::CheckIsland(const Environment::IslandLayout& island,
                                 Common::AssetErrors& errors, const std::string& islandFile) const {
  for (std::size_t i = 0; i < island.tiles.size(); ++i) {
    const Environment::IslandTile& tile = island.tiles[i];
    const Environment::HexType type = tile.start.GetHexType();
    // Other tile types need no record, whatever their resource says; a factory or resource tile is
    // reported only when the lookup finds nothing.
    if ((type != Environment::HexType::Fabric && type != Environment::HexType::Resource) ||
        GetConcreteFactorySettings(tile.resource) != nullptr) {
      continue;
    }
    const std::string kind = AssetReader::Quote(Names::NameOf(Names::kResourceType, tile.resource));
    // Entries are counted from 1 in the message: the tile at index 0 is "tiles entry 1".
    const std::string where =
        "tiles entry " + std::to_string(i + 1) + " (" + AssetReader::Quote(tile.name) + ")";
    errors.Add(islandFile, where,
               type == Environment::HexType::Fabric
                   ? "no factory settings for " + kind + " in config/factories.json"
                   : "no factory gathers " + kind + " (config/factories.json has no record)");
  }
}

}  // namespace Factory

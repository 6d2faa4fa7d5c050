/*
 * Loads the shipped asset folder with the resource layouts registered in the loader, so one Load
 * call fills both the catalogues and the layouts. The catalogue's movers and the default island's
 * resource tiles are then checked against those layouts. Problems from both loads gather in one
 * AssetErrors, printed when a step fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/core/AssetErrors.h"
#include "game/resources/ResourceLayouts.h"
#include "game/session/AssetLoader.h"
#include "game/session/BuildingKinds.h"
#include "game/session/GameAssets.h"
#include "game/session/GameContent.h"
#include "game/world/IslandLayout.h"

namespace {

using ResourcesCode::ResourceLayouts;

// The shipped resource content: it loads cleanly with the catalogues, and every resource field
// of the default island finds node designs and slots for all its nodes.
TEST(ResourceContent, TheDefaultIslandsFieldsAllHaveNodes) {
  Common::AssetLoader loader(HEXHOLD_ASSET_DIR);
  ResourceLayouts layouts;
  Common::GameContent::AddResourceLayouts(loader, layouts);
  Common::GameAssets assets;
  Common::AssetErrors errors;
  ASSERT_TRUE(loader.Load(assets, errors)) << testing::PrintToString(errors.Messages());

  for (const ResourcesCode::Resource& record : assets.resources.ResourcesList()) {
    EXPECT_NE(layouts.Piece(record.ResourceMover), nullptr) << record.ResourceMover;
  }
  const auto island = Environment::IslandLayout::Load(
      std::string(HEXHOLD_ASSET_DIR) + "/scene/island.json", errors, "scene/island.json",
      Common::BuildingKinds::BuiltIn().Hexes());
  ASSERT_TRUE(errors.Empty()) << testing::PrintToString(errors.Messages());
  int fields = 0;
  for (const auto& tile : island.tiles) {
    if (tile.start.GetHexType() != Environment::HexType::Resource) {
      continue;
    }
    ++fields;
    SCOPED_TRACE(tile.name);
    EXPECT_GT(layouts.DesignCount(tile.resource), 0);
    // fieldSlots is one list shared by the fields, so a tile may ask for at most as many nodes as
    // it has places.
    EXPECT_LE(tile.nodes, static_cast<int>(layouts.fieldSlots.size()));
    if (tile.resource == Common::ResourceType::Wood) {
      for (int i = 0; i < tile.nodes; ++i) {
        const auto pieces = layouts.NodeFor(tile.resource, i)->pieces.size();
        EXPECT_GE(pieces, 4u);
        EXPECT_LE(pieces, 6u);
      }
    }
  }
  // Without a single resource tile the loop above would check nothing and still pass.
  EXPECT_GT(fields, 0);
}

}  // namespace

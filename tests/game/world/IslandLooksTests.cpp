/*
 * Reads the island's looks from the shipped scene file, checks what they contain, then builds a
 * small island from them. The first test reads the file and asks the lookups for buildings,
 * markers and ground colours. The parameterised cases each patch one place in the same file and
 * look for the message that the read leaves in the error list. The last test changes a copy of the
 * looks, hands it to the scene build and compares the drawn objects with that copy.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Visual.h"
#include "game/core/EnumNames.h"
#include "game/production/FactoryController.h"
#include "game/world/IslandLooks.h"
#include "tests/support/SceneFileReader.h"
#include "tests/support/TestIsland.h"

namespace {

using Environment::HexType;
using Environment::IslandLooks;
using testisland::HexState;
using testisland::Tile;

// Reads through the same IslandLooks::Read for patched and shipped data, so the cases differ only
// in the patch. Messages go into the caller's list, which has to be checked before the returned
// looks are relied on.
IslandLooks ReadLooks(const std::string& patch, Common::AssetErrors& errors) {
  return testsupport::ReadPatchedSceneFile(
      "scene/looks.json", patch, errors,
      [](Common::AssetReader& f) { return IslandLooks::Read(f); });
}

// The shipped file reads cleanly and gives every building kind and every material its look.
TEST(IslandLooksTest, ShippedLooksCoverEveryBuildingAndMaterial) {
  Common::AssetErrors errors;
  const IslandLooks looks = ReadLooks("", errors);
  ASSERT_TRUE(errors.Empty()) << testing::PrintToString(errors.Messages());
  for (HexType type : {HexType::Castle, HexType::Tower, HexType::Portal}) {
    EXPECT_NE(looks.BuildingFor(type), nullptr) << static_cast<int>(type);
  }
  // Factories and the market are drawn from scene/production.json.
  EXPECT_EQ(looks.BuildingFor(HexType::Fabric), nullptr);
  EXPECT_EQ(looks.BuildingFor(HexType::Market), nullptr);
  // Walks the name table rather than a written list, so a resource added to the table needs a
  // marker before this passes. None and Coin are left out of the demand.
  for (const auto& entry : Common::EnumNames::kResourceType) {
    if (entry.value != Common::ResourceType::None && entry.value != Common::ResourceType::Coin) {
      EXPECT_NE(looks.MarkerFor(entry.value), nullptr) << entry.name;
    }
  }
  EXPECT_EQ(looks.GroundColor(HexType::Market), looks.groundColor) << "not listed: the ground";
  // The castle must have a ground colour of its own. Giving it the general ground colour in the
  // scene file would fail here even though the lookup works.
  EXPECT_NE(looks.GroundColor(HexType::Castle), looks.groundColor);
}

// One damaged variant of the scene file. The name becomes part of the test's name, so it must be
// unique and hold only letters and digits. The patch is a list of JSON Patch operations, and the
// message is the text that the error list must contain.
struct BrokenLooks {
  const char* name;
  const char* patch;
  const char* message;
};

class IslandLooksBroken : public testing::TestWithParam<BrokenLooks> {};

// The looks that come back are dropped, since only the messages matter here. Other messages beside
// the expected one do not fail the case, and on failure all of them are printed.
TEST_P(IslandLooksBroken, IsReportedWithItsPlace) {
  Common::AssetErrors errors;
  ReadLooks(GetParam().patch, errors);
  EXPECT_TRUE(errors.Contains(GetParam().message)) << testing::PrintToString(errors.Messages());
}

// Some cases depend on the shipped values. TwoCastles appends a second castle with "/-" and
// expects entry 1 to be the first, so reordering the buildings changes the message. SpawnFarOut
// uses [3, 3]: each number is below 4, but the distance is about 4.24, so the length is what gets
// limited. FlatSize has one zero among valid sizes, which shows that each axis is checked.
INSTANTIATE_TEST_SUITE_P(
    Cases, IslandLooksBroken,
    testing::Values(
        BrokenLooks{"NoFog", R"([{"op": "remove", "path": "/Fog"}])", "field \"Fog\" missing"},
        BrokenLooks{"TwoCastles",
                    R"([{"op": "add", "path": "/Buildings/-", "value": {"HexType": "Castle",
                        "Shape": "Box", "Size": [1, 1, 1], "Color": "#FFFFFF"}}])",
                    "\"Castle\" appears twice (entry 1 has it already)"},
        BrokenLooks{"UnknownShape",
                    R"([{"op": "replace", "path": "/Loot/Shape", "value": "Star"}])",
                    "Loot: field \"Shape\": unknown name \"Star\""},
        BrokenLooks{"FlatSize",
                    R"([{"op": "replace", "path": "/Guard/Size", "value": [0.7, 0, 0.7]}])",
                    "Guard: field \"Size\" each size must be between 0.001 and 100"},
        BrokenLooks{"TwoNumbers",
                    R"([{"op": "replace", "path": "/Guard/Size", "value": [0.7, 0.7]}])",
                    "Guard: field \"Size\" must be [x, y, z]"},
        BrokenLooks{"OneBlinkColour",
                    R"([{"op": "replace", "path": "/Tile/TutorialBlink", "value": ["#FFFFFF"]}])",
                    "must hold two colours (from and to)"},
        BrokenLooks{"NoBlinkColour",
                    R"([{"op": "replace", "path": "/Tile/TutorialBlink", "value": []}])",
                    "must hold two colours (from and to)"},
        BrokenLooks{"SpawnFarOut", R"([{"op": "replace", "path": "/SpawnPoint", "value": [3, 3]}])",
                    "field \"SpawnPoint\" must lie within 4 tile radii of the castle's centre"},
        BrokenLooks{"SpawnOneNumber", R"([{"op": "replace", "path": "/SpawnPoint", "value": 0.9}])",
                    "SpawnPoint"},
        BrokenLooks{"MisspeltField",
                    R"([{"op": "add", "path": "/PaymentZone/Colour", "value": "#FFFFFF"}])",
                    "PaymentZone: unknown field \"Colour\""}),
    [](const testing::TestParamInfo<BrokenLooks>& test) { return std::string(test.param.name); });

// A tile is drawn from the looks it is given: its ground, its building and a factory in its
// product's colour.
TEST(IslandLooksTest, TilesAreDrawnFromTheirLooks) {
  testisland::TestGame game({Tile({0, 0}, HexType::Castle, HexState::Open),
                             Tile({1, 0}, HexType::Fabric, HexState::Open)});
  // The resource must be set before the build below, which gives the factory its product colour
  // from the tile.
  game.island.tiles[1].resource = Common::ResourceType::Iron;
  IslandLooks looks = testisland::ShippedContent().looks;
  const engine::Color ground{0.1f, 0.2f, 0.3f, 1};
  // Every listed entry gets the same colour, so the check does not depend on where the castle
  // stands in the list.
  for (auto& entry : looks.tileColors) {
    entry.color = ground;
  }
  Common::GameScene::Options options;
  // The options hold a pointer, so the looks must stay alive while the scene is built from them.
  options.islandLooks = &looks;
  game.parts =
      Common::GameScene::Build(game.scene, game.assets, game.island, game.services, options);

  // The built hexes follow the order of the tiles given above: 0 is the castle, 1 the factory.
  const auto* tile = game.parts.hexes[0]->Owner().GetComponent<engine::Visual>();
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->color, ground);
  const auto* castle = game.parts.hexes[0]->filling->GetComponent<engine::Visual>();
  ASSERT_NE(castle, nullptr);
  EXPECT_EQ(castle->color, looks.BuildingFor(HexType::Castle)->look.color);
  // Sizes in the looks are measured in tile radii, so a look 0.5 wide on a tile of radius 2 is
  // drawn 1 wide.
  EXPECT_FLOAT_EQ(castle->size.x,
                  looks.BuildingFor(HexType::Castle)->look.size.x * game.island.outerRadius)
      << "scaled with the tile";
  const auto* factory = game.parts.hexes[1]->filling->GetComponent<Factory::FactoryController>();
  ASSERT_NE(factory, nullptr);
  ASSERT_NE(factory->productRenderer.Get(), nullptr);
  EXPECT_EQ(factory->productRenderer->color, looks.FieldColor(Common::ResourceType::Iron));
}

}  // namespace

/*
 * Checks that an island file is turned into a tile layout, and that a broken file gives one
 * precise message. SmallIsland supplies a valid document and ReadIsland runs it through the
 * reader, the layout and the unknown-field check. The error table edits a fresh copy of that
 * document for each case, so its expectations depend on the order, positions and ids of the tiles
 * in SmallIsland.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/core/AssetErrors.h"
#include "game/core/AssetReader.h"
#include "game/session/BuildingKinds.h"
#include "game/world/IslandLayout.h"

namespace {

using Environment::HexState;
using Environment::HexType;
using Environment::IslandLayout;

// This is the name that messages carry, not a path that gets opened; the last test passes a
// different path next to it.
constexpr const char* kFile = "scene/island.json";

// A small valid island: castle, an open field, a payable factory that opens a fogged field.
nlohmann::json SmallIsland() {
  // Tests address these tiles by index from 0, while messages count entries from 1: Works is
  // tiles[2] and "tiles entry 3". Adding or moving a tile shifts both. Tiles also refer to each
  // other by position, as Works does with activator [1, 0] and opening [2, 1], and the loot and
  // guard ids 4 and 5 must differ.
  return nlohmann::json::parse(R"({
    "outerRadius": 1.5,
    "tiles": [
      {"name": "Castle", "position": [0, 0], "type": "Castle", "state": "Open", "level": 1},
      {"name": "Forest", "position": [1, 0], "type": "Resource", "state": "Open",
       "resource": "Wood", "nodes": 4},
      {"name": "Works", "position": [2, 0], "type": "Fabric", "state": "Hidden", "level": 1,
       "price": 30, "activator": [1, 0], "opening": [{"position": [2, 1]}],
       "resource": "Wood"},
      {"name": "Field", "position": [2, 1], "type": "Resource", "state": "Unavailable",
       "resource": "Stone", "loot": {"id": 4, "reward": 50}},
      {"name": "Post", "position": [3, 0], "type": "None", "state": "Hidden", "price": 90,
       "activator": [2, 0], "guard": {"id": 5, "enemy": "Werewolf"}}
    ]})");
}

// Reads as the asset loader does: the file's top-level object, then the unknown-field check.
IslandLayout ReadIsland(const nlohmann::json& document, Common::AssetErrors& errors) {
  Common::AssetReader file(document, errors, kFile, "");
  // A document that is not an object stops here with its problem already recorded. Reading on
  // could add further messages, and the "not an object" case expects exactly one.
  if (!file.IsObject()) {
    return {};
  }
  IslandLayout layout = IslandLayout::Read(file, Common::BuildingKinds::BuiltIn().Hexes());
  // Runs after the layout is read, because fields nobody asked for are what it reports;
  // "activater" is found this way.
  file.Finish();
  return layout;
}

TEST(IslandLayoutTest, ReadsEveryFieldOfAValidIsland) {
  Common::AssetErrors errors;
  const IslandLayout layout = ReadIsland(SmallIsland(), errors);
  ASSERT_TRUE(errors.Empty()) << errors.Messages().front();
  EXPECT_FLOAT_EQ(layout.outerRadius, 1.5f);
  // The count is asserted because the checks below index tiles up to 4.
  ASSERT_EQ(layout.tiles.size(), 5u);
  const auto& works = layout.tiles[2];
  EXPECT_EQ(works.name, "Works");
  EXPECT_EQ(works.start.GetHexPosition(), glm::ivec2(2, 0));
  EXPECT_EQ(works.start.GetHexType(), HexType::Fabric);
  EXPECT_EQ(works.start.GetHexState(), HexState::Hidden);
  EXPECT_EQ(works.start.GetHexLevel(), 1);
  EXPECT_EQ(works.start.ZonePrice(), 30);
  EXPECT_EQ(works.activator, glm::ivec2(1, 0));
  EXPECT_EQ(works.opening, (std::vector<glm::ivec2>{{2, 1}}));
  EXPECT_EQ(works.resource, Common::ResourceType::Wood);
  EXPECT_EQ(layout.tiles[1].nodes, 4);
  // Field names no "nodes" and gets the default of 3, while Forest above sets 4.
  EXPECT_EQ(layout.tiles[3].nodes, 3);
  ASSERT_TRUE(layout.tiles[3].loot.has_value());
  EXPECT_EQ(layout.tiles[3].loot->reward, 50);
  ASSERT_TRUE(layout.tiles[4].guard.has_value());
  EXPECT_EQ(layout.tiles[4].guard->enemy, Enemy::EnemyType::Werewolf);
  // Castle and Find return pointers into layout.tiles, not copies, so comparing addresses proves
  // which entry was found. The pointers are good only as long as the layout and its vector stay
  // unchanged.
  EXPECT_EQ(layout.Castle(), &layout.tiles[0]);
  EXPECT_EQ(layout.Find({3, 0}), &layout.tiles[4]);
  EXPECT_EQ(layout.Find({9, 9}), nullptr);
}

TEST(IslandLayoutTest, EachBrokenEntryGivesOneMessageNamingTheFileTheEntryAndTheProblem) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; each one edits the
    // document it is given.
    void (*breakIt)(nlohmann::json& island);
    const char* message;
  };
  const Case cases[] = {
      {"activator off the map",
       [](nlohmann::json& j) {
         j["tiles"][2]["activator"] = {7, 7};
       },
       "tiles entry 3 (\"Works\"): field \"activator\" [7, 7] is not a tile"},
      {"opening off the map",
       [](nlohmann::json& j) {
         // The braces build the object {"position": [-5, 1]}. It is a well-formed coordinate, so
         // it passes the number check and fails only because no tile lies there.
         j["tiles"][2]["opening"].push_back({{"position", {-5, 1}}});
       },
       "tiles entry 3 (\"Works\"): field \"opening\" names [-5, 1], not a tile"},
      {"opening not a coordinate",
       [](nlohmann::json& j) {
         // Works already has one opening, so the added one is "opening entry 2". The 0.5 makes the
         // position unreadable, and that is reported instead of a missing tile.
         j["tiles"][2]["opening"].push_back({{"position", {0.5, 1}}});
       },
       "tiles entry 3 (\"Works\"): opening entry 2: field \"position\" must be two whole numbers"},
      {"two castles", [](nlohmann::json& j) { j["tiles"][4]["type"] = "Castle"; },
       "exactly one Castle tile, not 2"},
      {"no castle", [](nlohmann::json& j) { j["tiles"][0]["type"] = "Tower"; },
       "exactly one Castle tile, not 0"},
      {"duplicate position",
       [](nlohmann::json& j) {
         // The later entry gets the blame and the earlier one is named: Post at index 4 is entry
         // 5, Field at index 3 is entry 4. No other tile refers to Post's old position [3, 0], so
         // the move causes no second message.
         j["tiles"][4]["position"] = {2, 1};
       },
       "tiles entry 5 (\"Post\"): position [2, 1] is taken by tiles entry 4 (\"Field\")"},
      {"own activator",
       [](nlohmann::json& j) {
         // [3, 0] is Post's own position, so it does name an existing tile and needs a rule of its
         // own to be refused.
         j["tiles"][4]["activator"] = {3, 0};
       },
       "tiles entry 5 (\"Post\"): field \"activator\" names the tile itself"},
      {"unknown state", [](nlohmann::json& j) { j["tiles"][1]["state"] = "Opened"; },
       "tiles entry 2 (\"Forest\")"},
      {"factory without goods", [](nlohmann::json& j) { j["tiles"][2].erase("resource"); },
       "tiles entry 3 (\"Works\"): field \"resource\""},
      {"coins as goods", [](nlohmann::json& j) { j["tiles"][2]["resource"] = "Coin"; },
       "field \"resource\" must be a gathered resource"},
      {"resource on a castle", [](nlohmann::json& j) { j["tiles"][0]["resource"] = "Wood"; },
       "field \"resource\" is only for Resource and Fabric tiles"},
      {"negative price", [](nlohmann::json& j) { j["tiles"][4]["price"] = -1; },
       "tiles entry 5 (\"Post\"): field \"price\""},
      {"shared event id", [](nlohmann::json& j) { j["tiles"][4]["guard"]["id"] = 4; },
       "event id 4 is used by another loot box or guard"},
      {"guard of no kind", [](nlohmann::json& j) { j["tiles"][4]["guard"]["enemy"] = "None"; },
       "must be an enemy kind"},
      {"misspelt field",
       [](nlohmann::json& j) {
         // The correct "activator" stays in place, so the extra field is the only problem.
         j["tiles"][4]["activater"] = {2, 0};
       },
       "activater"},
      {"far coordinate",
       [](nlohmann::json& j) {
         j["tiles"][4]["position"] = {5000, 0};
       },
       "field \"position\" must lie within 1000"},
      {"empty island", [](nlohmann::json& j) { j["tiles"] = nlohmann::json::array(); },
       "field \"tiles\" must hold at least one tile"},
      {"no tiles at all", [](nlohmann::json& j) { j.erase("tiles"); }, "tiles"},
      {"not an object", [](nlohmann::json& j) { j = nlohmann::json::array(); },
       "scene/island.json"},
  };
  for (const Case& c : cases) {
    // Every case starts from a new valid island, so one edit cannot leak into the next.
    nlohmann::json island = SmallIsland();
    c.breakIt(island);
    Common::AssetErrors errors;
    ReadIsland(island, errors);
    ASSERT_FALSE(errors.Empty()) << c.what;
    EXPECT_TRUE(errors.Contains(c.message)) << c.what << ": " << errors.Messages().front();
    EXPECT_TRUE(errors.Contains(kFile)) << c.what;
    // One mistake must not set off others. Forest with the state "Opened", for example, is also
    // the activator of Works, yet Works must not be reported as pointing at a missing tile.
    EXPECT_EQ(errors.Count(), 1u) << c.what << ": " << errors.Messages().front();
  }
}

TEST(IslandLayoutTest, AFileThatIsMissingOrNotJsonIsReported) {
  Common::AssetErrors errors;
  // The path and the display name are passed separately, and the message uses the name.
  IslandLayout::Load("/nonexistent/island.json", errors, kFile,
                     Common::BuildingKinds::BuiltIn().Hexes());
  EXPECT_TRUE(errors.Contains("scene/island.json: cannot be read"));
}

}  // namespace

/*
 * Checks that a building kind the game does not define can be plugged into the registry and then
 * works like a built-in one. A local registry gets the shrine's type, name, builder and set-up
 * hook, and its hex kinds are also used to parse the test island. Each test game receives the
 * island and a pointer to the registry before Start(). The shrine counts its set-ups, which lets
 * the tests tell building from opening. Further tests cover refused registrations and the
 * completeness of the built-in kinds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/scene/Component.h"
#include "game/core/AssetErrors.h"
#include "game/core/AssetReader.h"
#include "game/core/EnumNames.h"
#include "game/core/Player.h"
#include "game/core/SaveGameKeys.h"
#include "game/core/SaveGameReader.h"
#include "game/session/BuildingKinds.h"
#include "game/world/HexController.h"
#include "game/world/IslandLayout.h"
#include "tests/support/TestIsland.h"

namespace {

using Common::BuildingKinds;
using Environment::HexController;
using Environment::HexState;
using Environment::HexType;
using Environment::IslandTile;

// A kind of building that only this file knows: a shrine, one value past the game's own kinds.
constexpr HexType kShrine =
    static_cast<HexType>(static_cast<int>(Common::EnumNames::kLastHexType) + 1);
// Must match the position of the shrine tile in the JSON of ShrineIsland.
constexpr glm::ivec2 kShrineAt{1, 0};
constexpr std::string_view kSaveKey = "_playerSave";

// The shrine's building: it keeps the record it was set up on and counts its set-ups.
class ShrineController : public engine::Component {
 public:
  std::shared_ptr<Common::Hex> hex;
  int setUps = 0;
};

void BuildShrine(engine::SceneObject& content, const IslandTile&, const BuildingKinds::Context&) {
  content.AddComponent<ShrineController>();
}

// Finds the component through the tile's filling, so it has an effect only once BuildShrine has
// run for that tile.
void SetUpShrine(HexController& tile) {
  if (auto* shrine = tile.filling->GetComponent<ShrineController>()) {
    shrine->hex = tile.ConcreteHex();
    ++shrine->setUps;
  }
}

// Registers on a local value, so the shrine stays out of the kinds other tests get from BuiltIn().
BuildingKinds WithShrine() {
  BuildingKinds kinds = BuildingKinds::BuiltIn();
  EXPECT_TRUE(kinds.Register({{kShrine, "Shrine"}, &BuildShrine, &SetUpShrine}));
  return kinds;
}

// The island as data: the castle, and a shrine to buy next to it.
Environment::IslandLayout ShrineIsland(const BuildingKinds& kinds) {
  // The shrine starts as Available, not Open, so that building and set-up can be observed
  // separately.
  const nlohmann::json document = nlohmann::json::parse(R"({"tiles": [
      {"name": "Keep", "position": [0, 0], "type": "Castle", "state": "Open", "level": 1},
      {"name": "Shrine", "position": [1, 0], "type": "Shrine", "state": "Available",
       "price": 10}]})");
  Common::AssetErrors errors;
  Common::AssetReader file(document, errors, "island.json", "");
  Environment::IslandLayout island = Environment::IslandLayout::Read(file, kinds.Hexes());
  file.Finish();
  // Checked after Finish(), so errors from every stage of the reading count.
  EXPECT_TRUE(errors.Empty()) << testing::PrintToString(errors.Messages());
  return island;
}

ShrineController& Shrine(testisland::TestGame& game) {
  auto* shrine = game.Hex(kShrineAt).filling->GetComponent<ShrineController>();
  EXPECT_NE(shrine, nullptr);
  return *shrine;
}

TEST(BuildingKindsTest, AKindRegisteredOutsideTheGameIsBuiltSetUpOnOpeningAndSaved) {
  // Declared outside the block because both games hold a pointer to it.
  const BuildingKinds kinds = WithShrine();
  std::string saved;
  {
    testisland::TestGame game({});
    game.island = ShrineIsland(kinds);
    game.kinds = &kinds;
    game.Start();
    ShrineController& shrine = Shrine(game);
    EXPECT_EQ(shrine.setUps, 0);  // built with its tile, set up only once the tile is open

    game.Hex(kShrineAt).OpenHex();
    EXPECT_EQ(shrine.setUps, 1);
    // Compares pointers: the hook must have seen the tile's current record, not an equal copy.
    EXPECT_EQ(shrine.hex, game.Hex(kShrineAt).ConcreteHex());
    EXPECT_TRUE(game.Hex(kShrineAt).filling->ActiveSelf());
    game.parts.manager->SavePlayer();
    saved = game.store.GetString(kSaveKey);
  }

  // The stored tile type reads back only with the kind registered.
  Common::Player player;
  EXPECT_EQ(Common::SaveGameReader::Read(saved, player, &kinds.Hexes()).repairedValues, 0);
  // The same text without the registered kinds needs a repair, which shows that the zero above
  // depends on them.
  EXPECT_EQ(Common::SaveGameReader::Read(saved, player).firstRepaired,
            Common::SaveGameKeys::HexType);

  testisland::TestGame again({});
  again.island = ShrineIsland(kinds);
  again.kinds = &kinds;
  // The save has to be in the store before Start(), which builds the island from it.
  again.store.Set(kSaveKey, saved);
  again.Start();
  EXPECT_EQ(again.Hex(kShrineAt).ConcreteHex()->GetHexType(), kShrine);
  EXPECT_EQ(again.State(kShrineAt), HexState::Open);
  EXPECT_EQ(Shrine(again).setUps, 1);  // set up when the island was built from the save
}

TEST(BuildingKindsTest, AKindWhoseValueOrNameIsTakenIsRefused) {
  struct Case {
    const char* what;
    Common::HexKind hex;
  };
  // Each case breaks one rule and is otherwise valid: the first pairs a taken value with a free
  // name, the second a free value with a taken name.
  const Case cases[] = {
      {"value of the castle", {HexType::Castle, "Shrine"}},
      {"name of the castle", {kShrine, "Castle"}},
      {"no name", {kShrine, ""}},
      {"negative value", {static_cast<HexType>(-1), "Shrine"}},
  };
  for (const Case& c : cases) {
    // A fresh registry per case keeps one registration from influencing the next.
    BuildingKinds kinds = BuildingKinds::BuiltIn();
    engine::LogCapture log;
    EXPECT_FALSE(kinds.Register({c.hex, &BuildShrine, &SetUpShrine})) << c.what;
    EXPECT_EQ(log.Count("not registered"), 1u) << c.what;
    EXPECT_FALSE(kinds.Hexes().Knows(kShrine)) << c.what;
    EXPECT_EQ(kinds.BuilderFor(kShrine), nullptr) << c.what;
    EXPECT_EQ(kinds.Hooks().Find(HexType::Castle), &Environment::BuildingHooks::InitCastle)
        << c.what;  // the first registration stays
  }
}

TEST(BuildingKindsTest, TheGameRegistersEveryNamedKindOnce) {
  const BuildingKinds& kinds = BuildingKinds::BuiltIn();
  // Equal sizes, together with the lookup of each name below, rule out both missing and extra
  // kinds.
  ASSERT_EQ(kinds.Hexes().Names().size(), Common::EnumNames::kHexType.size());
  for (const auto& named : Common::EnumNames::kHexType) {
    const Common::HexKind* kind = kinds.Hexes().Find(named.value);
    ASSERT_NE(kind, nullptr) << named.name;
    EXPECT_EQ(kind->name, named.name);
  }
  EXPECT_EQ(kinds.Hexes().NamesHoldingResource(), "Resource and Fabric");
  EXPECT_EQ(kinds.Hexes().NamesGrowingNodes(), "Resource");
}

}  // namespace

/*
 * Builds small islands from Tile lists inside a TestGame and checks how tiles change state:
 * opening cascades, activators, payment zones, tutorial targets, restarts after a fall and portal
 * spawn points. An island is described and started first; then a test acts either on one tile,
 * mostly through OpenHex, or on the whole island by raising a global action. Results are read back
 * from the tile records and from the scene objects that the tile switches on and off. ChannelProbe
 * objects listen on global channels, so the moment at which a probe is created decides which calls
 * it counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/defence/TurretController.h"
#include "game/effects/SoundManager.h"
#include "game/world/HexController.h"
#include "game/world/OpenHexDropZone.h"
#include "game/world/PortalController.h"
#include "tests/support/TestIsland.h"

namespace {

using testisland::ChannelProbe;
using testisland::HexState;
using testisland::HexType;
using testisland::TestGame;
using testisland::Tile;
using UserInterface::TutorialStep;
using UserInterface::TutorialSystem;
using UserInterface::TutorialType;

// The tile that each open-hex sound was played at, in order.
class OpeningOrder {
 public:
  explicit OpeningOrder(TestGame& game) : game_(game) {}
  // A sound carries only a world position, so each one is matched back to the tile whose owner
  // stands within 0.001 of it. Sounds of other types match no tile and add nothing. The result
  // keeps the order in which the sounds were played, which is the order of the openings.
  std::vector<glm::ivec2> Tiles() const {
    std::vector<glm::ivec2> order;
    for (const auto& [type, position] : sounds_.calls) {
      for (size_t i = 0; i < game_.World().HexCount(); ++i) {
        auto* hex = game_.World().HexAt(i);
        if (type == SoundManagerCode::SoundType::OpenHex &&
            glm::distance(hex->Owner().Position(), position) < 1e-3f) {
          order.push_back(hex->ConcreteHex()->GetHexPosition());
        }
      }
    }
    return order;
  }

 private:
  // Held by reference, so the TestGame has to be declared before this object and outlive it.
  TestGame& game_;
  ChannelProbe<SoundManagerCode::SoundType, glm::vec3> sounds_{
      SoundManagerCode::SoundManager::PlaySomeSoundOnceAtPosition};
};

// Expected walk: {1, 0} opens first, then the head of its list, {2, 0}, whose own list opens {2,
// 1} before control returns to the second entry, {3, 0}. Going level by level would put {3, 0}
// before {2, 1}. The entries {1, 0} and {9, 9} of the last tile add nothing, so four openings
// remain. Hidden and Unavailable tiles are mixed to show that a listed tile opens from either
// state.
TEST(HexControllerTest, OpeningCascadesThroughOpeningListsDepthFirstInListOrder) {
  // A opens B and C; B opens D; C opens A again (already open) and a coordinate off the map.
  TestGame game({Tile({0, 0}, HexType::Castle, HexState::Open),
                 Tile({1, 0}, HexType::None, HexState::Hidden, 10, {0, 1}, {{2, 0}, {3, 0}}),
                 Tile({2, 0}, HexType::None, HexState::Unavailable, 20, {0, 0}, {{2, 1}}),
                 Tile({3, 0}, HexType::None, HexState::Hidden, 30, {0, 0}, {{1, 0}, {9, 9}}),
                 Tile({2, 1}, HexType::None, HexState::Unavailable, 40),
                 Tile({0, 1}, HexType::None, HexState::Open)});
  game.Start();
  // Both probes are created after Start, so whatever the level start raises stays out of the order
  // and the count.
  OpeningOrder order(game);
  ChannelProbe<> opened(Common::Hex::OpenHexAction);

  game.Hex({1, 0}).OpenHex();

  EXPECT_EQ(order.Tiles(), (std::vector<glm::ivec2>{{1, 0}, {2, 0}, {2, 1}, {3, 0}}));
  EXPECT_EQ(opened.Count(), 4u);
  for (const glm::ivec2 at : {glm::ivec2(1, 0), {2, 0}, {2, 1}, {3, 0}}) {
    EXPECT_EQ(game.State(at), HexState::Open);
  }
  EXPECT_EQ(game.Hex({2, 0}).ConcreteHex()->ZonePrice(), 20);  // opened free, price untouched
}

// Opening {2, 0} opens {1, 0}, whose list leads straight back to {2, 0}. A count of 2 shows that
// the walk ends at a tile that is already open; otherwise the two would call each other without
// end.
TEST(HexControllerTest, TwoTilesListingEachOtherOpenOnceEach) {
  TestGame game({Tile({0, 0}, HexType::Castle, HexState::Open),
                 Tile({1, 0}, HexType::None, HexState::Available, 10, {0, 0}, {{2, 0}}),
                 Tile({2, 0}, HexType::None, HexState::Available, 10, {0, 0}, {{1, 0}})});
  game.Start();
  ChannelProbe<> opened(Common::Hex::OpenHexAction);
  game.Hex({2, 0}).OpenHex();
  EXPECT_EQ(opened.Count(), 2u);
  EXPECT_EQ(game.State({1, 0}), HexState::Open);
}

// The opening of an activator makes a Hidden tile Available, not Open: it still has to be bought.
// {2, 0} waits for {1, 0}, while {3, 0} is given no activator, so neither the opening of its
// neighbour nor a new level preparation moves it out of Hidden.
TEST(HexControllerTest, AHiddenTileWaitsForItsActivatorAndANoActivatorTileWaitsForever) {
  TestGame game({Tile({0, 0}, HexType::Castle, HexState::Open),
                 Tile({1, 0}, HexType::None, HexState::Available, 10),
                 Tile({2, 0}, HexType::None, HexState::Hidden, 10, {1, 0}),
                 Tile({3, 0}, HexType::None, HexState::Hidden, 10)});
  game.Start();
  EXPECT_EQ(game.State({2, 0}), HexState::Hidden);

  game.Hex({1, 0}).OpenHex();
  EXPECT_EQ(game.State({2, 0}), HexState::Available);  // at once, on the opening
  game.Hex({2, 0}).OpenHex();
  EXPECT_EQ(game.State({3, 0}), HexState::Hidden);
  Common::GameManager::LevelPrepareAction.Raise();  // building the island again changes nothing
  EXPECT_EQ(game.State({3, 0}), HexState::Hidden);
}

// Fog covers both closed states alike, the payment zone belongs to Available alone and the content
// to Open alone. A fresh game is built for each row, so no state is reached by a transition from
// another.
TEST(HexControllerTest, EachStateShowsItsOwnParts) {
  struct Case {
    HexState state;
    bool fog, content, zone;
  };
  const Case cases[] = {{HexState::Unavailable, true, false, false},
                        {HexState::Hidden, true, false, false},
                        {HexState::Available, false, false, true},
                        {HexState::Open, false, true, false}};
  for (const Case& c : cases) {
    TestGame game(
        {Tile({0, 0}, HexType::Castle, HexState::Open), Tile({1, 0}, HexType::Tower, c.state, 10)});
    game.Start();
    auto& hex = game.Hex({1, 0});
    // Kept as a number so that a failing check can print which row it came from.
    const int state = static_cast<int>(c.state);
    EXPECT_EQ(hex.fogTransform->ActiveSelf(), c.fog) << state;
    EXPECT_EQ(hex.filling->ActiveSelf(), c.content) << state;
    EXPECT_EQ(hex.coinDropContainer->ActiveSelf(), c.zone) << state;
    EXPECT_EQ(hex.coinDrop->CanGet(), c.state == HexState::Available) << state;
    // The turret is present in every state but knows its tile record only while the tile is open.
    EXPECT_EQ(hex.turretController->GetHex() == hex.ConcreteHex(), c.state == HexState::Open)
        << state;
  }
}

// The figures fit a tile width of 3.4641 and rows 3 apart. Odd rows are shifted by half a width:
// {1, 1} gives x = 1.5 * 3.4641 = 5.1962, and {1, -1} gives x = 0.5 * 3.4641 = 1.7321, because a
// negative odd row shifts to the left.
TEST(HexControllerTest, TilesStandAtTheirGridPositions) {
  TestGame game({Tile({0, 0}, HexType::Castle, HexState::Open),
                 Tile({1, 1}, HexType::None, HexState::Open),
                 Tile({1, -1}, HexType::None, HexState::Open)});
  game.Start();
  const glm::vec3 a = game.Hex({1, 1}).Owner().Position();
  const glm::vec3 b = game.Hex({1, -1}).Owner().Position();
  EXPECT_NEAR(a.x, 5.196152f, 1e-4f);
  EXPECT_NEAR(a.z, 3.0f, 1e-4f);
  EXPECT_NEAR(b.x, 1.732051f, 1e-4f);
  EXPECT_NEAR(b.z, -3.0f, 1e-4f);
  // Compared without tolerance: the lookup has to give exactly the point where the tile was
  // placed.
  EXPECT_EQ(game.World().GetHexPosition({1, 1}), a);
}

// The open tile {2, 0} is watched as well, because a new period must bring back only the zones of
// tiles still for sale, not switch on every container.
TEST(HexControllerTest, PaymentZonesCloseForInvasionsAndOpenForPeriods) {
  TestGame game({Tile({0, 0}, HexType::Castle, HexState::Open),
                 Tile({1, 0}, HexType::None, HexState::Available, 10),
                 Tile({2, 0}, HexType::None, HexState::Open)});
  game.Start();
  auto& zone = *game.Hex({1, 0}).coinDropContainer;
  ASSERT_TRUE(zone.ActiveSelf());
  Common::GameManager::StartInvasionAction.Raise();
  EXPECT_FALSE(zone.ActiveSelf());
  EXPECT_FALSE(game.Hex({2, 0}).coinDropContainer->ActiveSelf());
  Common::GameManager::StartPeriodAction.Raise();
  EXPECT_TRUE(zone.ActiveSelf());
  EXPECT_FALSE(game.Hex({2, 0}).coinDropContainer->ActiveSelf());
}

// An island whose tutorial has a second step after the opening of {2, 0}, so finishing the first
// step does not end the tutorial as a whole.
class HexTutorialTest : public testing::Test {
 protected:
  void SetUp() override {
    // The steps are set before Start, because the level start already announces the first one.
    game.SetTutorial({TutorialStep(TutorialType::OpenHex, {2, 0}, Common::ResourceType::None, 0),
                      TutorialStep(TutorialType::Upgrade, {0, 0}, Common::ResourceType::None, 0)});
    game.Start();
  }

  TestGame game{{Tile({0, 0}, HexType::Castle, HexState::Open),
                 Tile({1, 0}, HexType::None, HexState::Available, 10),
                 Tile({2, 0}, HexType::Fabric, HexState::Available, 30)}};
  // As a member it listens before SetUp runs, so a step finished by the level start itself would
  // be counted too.
  ChannelProbe<> finished{TutorialSystem::FinishTutorialStepAction};
};

TEST_F(HexTutorialTest, DuringTheTutorialOnlyTheTargetCanBeBoughtAndOnlyItFinishesTheStep) {
  // The level start announced the first step: only its tile can be bought.
  EXPECT_FALSE(game.Hex({1, 0}).coinDropContainer->ActiveSelf());
  auto& target = game.Hex({2, 0});
  EXPECT_TRUE(target.NeedCloseStep());
  EXPECT_TRUE(target.coinDropContainer->ActiveSelf());
  EXPECT_FALSE(game.Hex({1, 0}).coinDropContainer->ActiveSelf());
  EXPECT_EQ(game.assets.tutorial.TutorialTarget(), target.OpenImage.Get());

  // OpenHex is called directly and so goes past the closed payment zone. Even then, a tile that is
  // not the target must leave the step unfinished.
  game.Hex({1, 0}).OpenHex();
  EXPECT_EQ(finished.Count(), 0u);
  target.OpenHex();
  EXPECT_EQ(finished.Count(), 1u);
  EXPECT_FALSE(target.NeedCloseStep());
  target.OpenHex();  // opening again does not finish another step
  EXPECT_EQ(finished.Count(), 1u);
}

// {1, 0} is Available but closed while the step for {2, 0} runs; the end of the tutorial lifts
// that limit with no purchase made.
TEST_F(HexTutorialTest, TheTutorialsEndShowsEveryAvailableZone) {
  UserInterface::TutorialSystem::FinishAllTutorialAction.Raise();
  EXPECT_TRUE(game.Hex({1, 0}).coinDropContainer->ActiveSelf());
  EXPECT_TRUE(game.Hex({2, 0}).coinDropContainer->ActiveSelf());
}

// Each round alters the live records: {1, 0} is opened, which makes {2, 0} Available, and {2, 0}
// gets another price and level. The fall followed by the player load has to undo all of it. The
// second round shows that the first one left the starting layout untouched.
TEST(HexControllerTest, AfterTwoFallsTheIslandStartsFromItsStartingLayoutBothTimes) {
  TestGame game({Tile({0, 0}, HexType::Castle, HexState::Open),
                 Tile({1, 0}, HexType::None, HexState::Available, 10),
                 Tile({2, 0}, HexType::None, HexState::Hidden, 20, {1, 0})});
  game.Start();
  for (int round = 0; round < 2; ++round) {
    game.Hex({1, 0}).OpenHex();
    game.Hex({2, 0}).ConcreteHex()->SetZonePrice(5);
    game.Hex({2, 0}).ConcreteHex()->UpgradeHex();
    ASSERT_EQ(game.State({2, 0}), HexState::Available);

    Common::GameManager::GameFallAction.Raise();
    Common::GameManager::PlayerLoadedAction.Raise();

    EXPECT_EQ(game.State({1, 0}), HexState::Available) << round;
    EXPECT_EQ(game.State({2, 0}), HexState::Hidden) << round;
    EXPECT_EQ(game.Hex({2, 0}).ConcreteHex()->ZonePrice(), 20) << round;
    EXPECT_EQ(game.Hex({2, 0}).ConcreteHex()->GetHexLevel(), 0) << round;
    // If the live record shared its data with the starting one, the changes above would show up
    // here and the next restart would bring back the wrong tile.
    EXPECT_EQ(game.Hex({2, 0}).StartingHex().GetHexState(), HexState::Hidden) << round;
  }
}

// SelectHexMode runs again on a portal tile that is already open, and registering on every call
// would give 2 at that point. The second portal tile counts only once it has been opened.
TEST(HexControllerTest, AnOpenPortalTileRegistersItsSpawnPointOnce) {
  TestGame game({Tile({0, 0}, HexType::Castle, HexState::Open),
                 Tile({1, 0}, HexType::Portal, HexState::Open),
                 Tile({2, 0}, HexType::Portal, HexState::Available, 10)});
  game.Start();
  EXPECT_EQ(game.World().PortalCount(), 1u);
  game.Hex({1, 0}).SelectHexMode();
  EXPECT_EQ(game.World().PortalCount(), 1u);
  game.Hex({2, 0}).OpenHex();
  EXPECT_EQ(game.World().PortalCount(), 2u);
}

}  // namespace

/*
 * Runs an island of one castle tile and checks its hit points, attack points, upgrades and status
 * bar. The fixture puts level, timings and colours in place before Start, so the castle is built
 * from them. The tests then drive it by calling the controller, by raising the game's static
 * channels, or by setting a tagged object on the bar and clicking its button. Time moves only
 * through Step, so whatever hangs on the day's clock or on physics is read after stepping. A
 * ChannelProbe is created before the action whose raises it counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/platform/MemoryNativeBridge.h"
#include "engine/scene/Visual.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdChannelAssets.h"
#include "game/ads/AdManager.h"
#include "game/ads/OrvanBridge.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Hex.h"
#include "game/defence/CastleContactPoint.h"
#include "game/defence/CastleController.h"
#include "game/defence/CastleStatusBar.h"
#include "game/ui/TutorialSystem.h"
#include "tests/support/NativeAdManager.h"
#include "tests/support/TestIsland.h"

namespace {

using Castle::CastleController;
using Castle::CastleStatusBar;
using Common::GameManager;
using testisland::ChannelProbe;
using testisland::HexState;
using testisland::HexType;
using testisland::TestGame;
using testisland::Tile;

// Each grade has its own red value, so comparing a colour also tells which index was picked. The
// number of entries matters too: the wrap-round check relies on there being six.
const engine::Color kGrades[] = {{0.1f, 0, 0, 1}, {0.2f, 0, 0, 1}, {0.3f, 0, 0, 1},
                                 {0.4f, 0, 0, 1}, {0.5f, 0, 0, 1}, {0.6f, 0, 0, 1}};

// A castle tile on its own; the day's timing and the castle's settings as the tests need them.
class CastleTest : public ::testing::Test {
 protected:
  // The level goes into the tile's start state, ahead of Start, so that the castle begins at this
  // level instead of being changed to it later.
  explicit CastleTest(int level = 1) : game_({Tile({0, 0}, HexType::Castle, HexState::Open)}) {
    game_.island.tiles[0].start.SetHexLevel(level);
    Common::GameBaseParameters parameters;
    parameters.PeriodDuration = 1;
    // Long enough that an invasion, once begun, does not run out within a test.
    parameters.InvasionDuration = 100;
    parameters.GradeColors.assign(std::begin(kGrades), std::end(kGrades));
    Common::BuildingSettings castle;
    castle.BuildingType = HexType::Castle;
    castle.BuildingName = "城堡";
    castle.CastleDependency = 0;
    game_.assets.game = Common::GameStorage(parameters, {castle});
    game_.Start();
  }

  CastleController& Castle() { return *game_.parts.session->Dependencies().GetCastleController(); }
  CastleStatusBar& Bar() { return *Castle().statusBar; }
  // Twelve steps carry the clock past the one-unit period, so the invasion starts the way it does
  // in play.
  void StartInvasion() { game_.Step(12); }
  int Coins() { return game_.GetPlayer().GetCoinInfo(); }
  void SetCoins(int coins) {
    // AddResource takes a change, not a total, so the difference is passed; whatever the player
    // starts with then does not matter.
    game_.GetPlayer().AddResource(Common::ResourceType::Coin, coins - Coins());
  }

  TestGame game_;
};

TEST_F(CastleTest, AnInvasionRefillsTheHitPointsByLevel) {
  // The hit points are 150 + 20 * level, so level 3 gives 150 + 60 = 210.
  const std::pair<int, int> cases[] = {{0, 150}, {1, 170}, {2, 190}, {3, 210}};
  for (const auto& [level, hp] : cases) {
    Castle().ConcreteHex()->SetHexLevel(level);
    // Called directly instead of through the clock, so that one running game can be refilled at
    // four levels in turn.
    Castle().StartInvasionReaction();
    EXPECT_EQ(Castle().CastleHPInfo(), hp) << "level " << level;
  }
}

TEST_F(CastleTest, TheBlowThatTakesTheLastHitPointRaisesTheFallOnce) {
  ChannelProbe<> fall(GameManager::GameFallAction);
  StartInvasion();
  ASSERT_EQ(Castle().CastleHPInfo(), 170);
  CastleController::DamageCastleAction.Raise(100);
  EXPECT_EQ(Castle().CastleHPInfo(), 70);
  EXPECT_FLOAT_EQ(Bar().hpSlider->Value(), 70.0f / 170.0f);
  EXPECT_EQ(fall.Count(), 0u);
  // The blow is far larger than the 70 points left: hit points stop at 0 and do not go negative,
  // and text and slider follow.
  CastleController::DamageCastleAction.Raise(500);
  EXPECT_EQ(Castle().CastleHPInfo(), 0);
  EXPECT_EQ(Bar().hpText->Text(), "0");
  EXPECT_FLOAT_EQ(Bar().hpSlider->Value(), 0.0f);
  EXPECT_EQ(fall.Count(), 1u);
  CastleController::DamageCastleAction.Raise(5);  // a dying enemy's late blow
  EXPECT_EQ(fall.Count(), 1u);
}

TEST_F(CastleTest, AttackPointsGoToTheNearestFreeOneTiesToTheEarlierAndComeBack) {
  CastleController& castle = Castle();
  const size_t points = castle.contactPoints.size();
  ASSERT_GE(points, 2u);
  const glm::vec3 first = castle.contactPoints[0]->GetCP().Position();
  const glm::vec3 second = castle.contactPoints[1]->GetCP().Position();
  const glm::vec3 between = (first + second) * 0.5f;  // as near to both

  // Both requests come from the same midpoint. The tie gives the first to index 0, and the second
  // gets index 1 only because 0 is now held.
  CastleController::ContactReservation a = castle.GetFreeCP(between);
  CastleController::ContactReservation b = castle.GetFreeCP(between);
  ASSERT_TRUE(a.HasPoint() && b.HasPoint());
  EXPECT_EQ(a.point.Get(), &castle.contactPoints[0]->GetCP());
  EXPECT_EQ(b.point.Get(), &castle.contactPoints[1]->GetCP());

  std::vector<CastleController::ContactReservation> rest;
  for (size_t i = 2; i < points; ++i) {
    // The position is of no interest here; the loop just takes the points that are left, so that
    // the next request finds none.
    rest.push_back(castle.GetFreeCP({0, 0, 0}));
  }
  EXPECT_FALSE(castle.GetFreeCP(first).HasPoint()) << "every point is held";
  a.release();
  // Asked from the second point's own position, whose nearest point is still held. The answer is
  // the farther point 0, so being free counts before being near.
  CastleController::ContactReservation again = castle.GetFreeCP(second);
  EXPECT_EQ(again.point.Get(), &castle.contactPoints[0]->GetCP()) << "the only free one";
}

TEST_F(CastleTest, AnUpgradeRaisesTheLevelRecoloursAndAnswersOnlyAWaitingTutorial) {
  ChannelProbe<> finished(UserInterface::TutorialSystem::FinishTutorialStepAction);
  Castle().Upgrade();
  EXPECT_EQ(Castle().Level(), 2);
  EXPECT_EQ(Castle().castleRenderer->color, kGrades[2]);
  // No tutorial step was waiting, so this upgrade must not report one as finished.
  EXPECT_EQ(finished.Count(), 0u);
  EXPECT_EQ(Bar().levelText->Text(), "城堡\nLV 2");

  UserInterface::TutorialSystem::StartUpgradeHexAction.Raise({3, 1});  // another tile
  EXPECT_FALSE(Castle().NeedUpgradeReaction());
  // The castle stands on {0, 0}, so this raise is meant for it and the one for {3, 1} was not.
  // From here the castle waits, and the next upgrade ends the wait with a single finish signal.
  UserInterface::TutorialSystem::StartUpgradeHexAction.Raise({0, 0});
  EXPECT_TRUE(Castle().NeedUpgradeReaction());
  EXPECT_TRUE(Castle().upgradeImage->Owner().ActiveSelf());
  EXPECT_EQ(game_.assets.tutorial.TutorialTarget(), &Castle().contactImage->Owner());
  Castle().Upgrade();
  EXPECT_EQ(finished.Count(), 1u);
  EXPECT_FALSE(Castle().upgradeImage->Owner().ActiveSelf());
  Castle().ConcreteHex()->SetHexLevel(6);
  // Setting the level alone does not go through Upgrade, so the castle is configured again to take
  // its colour. The index is level modulo six: 6 % 6 = 0.
  Castle().ConfigureCastle();
  EXPECT_EQ(Castle().castleRenderer->color, kGrades[0]) << "levels wrap round the colours";
}

class CastleAtLevelZero : public CastleTest {
 protected:
  CastleAtLevelZero() : CastleTest(0) {}
};

TEST_F(CastleAtLevelZero, GetsBaseHitPointsColourZeroAndAFreeUpgrade) {
  StartInvasion();
  EXPECT_EQ(Castle().CastleHPInfo(), 150);
  EXPECT_EQ(Castle().castleRenderer->color, kGrades[0]);
  // Sets up the price for the current level before it is read; from level 0 the upgrade costs
  // nothing.
  Bar().ConfigureButton();
  EXPECT_EQ(Bar().Price(), 0);
}

// The bar's trigger with the hero or anything else walking in.
class CastleBarTest : public CastleTest {
 protected:
  // The tag alone decides how the bar treats the walker. Each call adds a new object and leaves
  // earlier ones standing there, and the two steps give physics time to report the overlap.
  void Enter(const char* tag) {
    engine::SceneObject& walker = game_.scene.CreateObject("walker");
    walker.SetTag(tag);
    walker.SetPosition(Bar().Owner().Position());
    engine::Collider::AddSphere(walker, 0.3f, false);
    game_.Step(2);
  }
};

TEST_F(CastleBarTest, TheHeroOpensThePanelWithThePriceAndABuyButtonOnlyWithTheCoins) {
  ChannelProbe<bool> interact(Bar().InteractAction);
  SetCoins(100);
  Enter("Untagged");
  EXPECT_EQ(interact.Count(), 0u) << "only the hero opens the panel";
  Enter("Player");
  ASSERT_EQ(interact.Count(), 1u);
  EXPECT_EQ(Bar().upgradeCost->Text(), "100");
  ASSERT_TRUE(Bar().upgradeButton->Interactable());
  EXPECT_EQ(Castle().contactImage->color, Castle().borderColor);

  // Paying 100 out of 100 leaves 0. The panel is set up again at once with the level 2 price of
  // 246, which 0 coins cannot meet, so the button goes off.
  Bar().upgradeButton->OnClick();  // exactly the price
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Castle().Level(), 2);
  EXPECT_EQ(Bar().upgradeCost->Text(), "246");
  EXPECT_FALSE(Bar().upgradeButton->Interactable());
}

TEST_F(CastleBarTest, APurchaseAsksForTheNativeAd) {
  engine::MemoryNativeBridge native;
  const OrvanType::AdChannelAssets ads = testsupport::NativeAdOnly();
  testsupport::BuildAdManager(game_.scene, native, ads);
  SetCoins(100);
  Enter("Player");
  Bar().upgradeButton->OnClick();
  game_.Step(2);
  // The whole list is compared, so a second ad request or any other native call would fail the
  // test too.
  EXPECT_EQ(native.Calls(), std::vector<std::string>{"showNativeInterstitialAd(2)"});
}

TEST_F(CastleBarTest, TooFewCoinsShowThePriceWithADisabledButton) {
  // One coin below the price of 100, the closest case that must still be refused.
  SetCoins(99);
  Enter("Player");
  EXPECT_EQ(Bar().upgradeCost->Text(), "100");
  EXPECT_FALSE(Bar().upgradeButton->Interactable());
  // The click is sent straight to the disabled button, which must neither upgrade nor take coins.
  Bar().upgradeButton->OnClick();
  EXPECT_EQ(Castle().Level(), 1);
  EXPECT_EQ(Coins(), 99);
}

TEST_F(CastleBarTest, TheBarShowsTheLevelBetweenInvasionsAndTheHitPointsDuringThem) {
  EXPECT_TRUE(Bar().Owner().ActiveSelf()) << "no tutorial: shown from the start";
  EXPECT_TRUE(Bar().progressPanel->ActiveSelf());
  StartInvasion();
  EXPECT_FALSE(Bar().progressPanel->ActiveSelf());
  EXPECT_TRUE(Bar().invasionPanel->ActiveSelf());
  EXPECT_EQ(Bar().hpText->Text(), "170");
  EXPECT_FALSE(Castle().contactPoint->ActiveSelf()) << "no upgrading during an invasion";
}

}  // namespace

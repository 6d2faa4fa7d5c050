/*
 * Runs tutorials in a small TestGame and watches them through probes on TutorialSystem's static
 * channels. When a step comes up, the system either announces it on the channel for its type or,
 * if the game state already satisfies it, finishes it and moves on to the next. Progress is kept
 * in the player's record as a step counter and a completed flag, which is why saving and loading
 * can resume or skip the tutorial.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/Player.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/TutorialSystem.h"
#include "tests/support/TestIsland.h"

namespace {

using Common::ResourceType;
using Environment::HexState;
using Environment::HexType;
using testisland::ChannelProbe;
using testisland::TestGame;
using testisland::Tile;
using UserInterface::TutorialStep;
using UserInterface::TutorialSystem;
using UserInterface::TutorialType;

TutorialStep OpenHex(glm::vec2 at) {
  return TutorialStep(TutorialType::OpenHex, at, ResourceType::None, 0);
}
TutorialStep Upgrade(glm::vec2 at) {
  return TutorialStep(TutorialType::Upgrade, at, ResourceType::None, 0);
}
// The position is a filler: a collect step is announced with its resource and count alone. The
// same holds for Sell below.
TutorialStep Collect(ResourceType kind, int count) {
  return TutorialStep(TutorialType::CollectResource, {0, 0}, kind, count);
}
TutorialStep Sell(ResourceType kind, int count) {
  return TutorialStep(TutorialType::SaleOfResources, {0, 0}, kind, count);
}

// A castle, a meadow to buy and a wood factory; a new player holds 200 coins and no wood.
class TutorialSystemTest : public testing::Test {
 protected:
  TestGame game{{Tile({0, 0}, HexType::Castle, HexState::Open),
                 Tile({1, 0}, HexType::None, HexState::Available, 10),
                 Tile({2, 0}, HexType::Fabric, HexState::Available, 30)}};
  // The probes exist before a test calls Start, so announcements made while the game is starting
  // are counted too.
  ChannelProbe<> finished{TutorialSystem::FinishTutorialStepAction};
  ChannelProbe<> allDone{TutorialSystem::FinishAllTutorialAction};
  ChannelProbe<glm::vec2> openStep{TutorialSystem::StartOpenHexAction};
  ChannelProbe<glm::vec2> upgradeStep{TutorialSystem::StartUpgradeHexAction};
  ChannelProbe<ResourceType, int> collectStep{TutorialSystem::StartCollectResourcesAction};
  ChannelProbe<ResourceType, int> sellStep{TutorialSystem::StartSaleResourcesAction};

  TutorialSystem& System() { return *game.parts.screens.tutorial; }
  size_t Announced() const {
    return openStep.Count() + upgradeStep.Count() + collectStep.Count() + sellStep.Count();
  }
};

TEST_F(TutorialSystemTest, EachStepIsAnnouncedOnItsChannelUnlessAlreadySatisfied) {
  struct Case {
    const char* what;
    TutorialStep step;
    bool finishesAtOnce;
  };
  // The expected results follow from a new player's 200 coins and no wood. Collecting 500 coins is
  // still open, but 200 is already reached. A sale of wood the player does not have passes at once
  // rather than blocking the tutorial, while a sale of coins, which are held, waits.
  const Case cases[] = {
      {"tile to open", OpenHex({1, 0}), false},
      {"tile already open", OpenHex({0, 0}), true},
      {"coins not yet held", Collect(ResourceType::Coin, 500), false},
      {"coins held already", Collect(ResourceType::Coin, 200), true},
      {"wood to sell is none", Sell(ResourceType::Wood, 10), true},
      {"coins to sell", Sell(ResourceType::Coin, 10), false},
      {"castle at level 1", Upgrade({0, 0}), false},
  };
  for (const Case& c : cases) {
    // Each case starts its own game with its own probes, so counters and progress begin at zero;
    // the fixture's game is not started here.
    TestGame one{{Tile({0, 0}, HexType::Castle, HexState::Open),
                  Tile({1, 0}, HexType::None, HexState::Available, 10)}};
    ChannelProbe<> done{TutorialSystem::FinishTutorialStepAction};
    ChannelProbe<glm::vec2> open{TutorialSystem::StartOpenHexAction};
    ChannelProbe<glm::vec2> upgrade{TutorialSystem::StartUpgradeHexAction};
    ChannelProbe<ResourceType, int> collect{TutorialSystem::StartCollectResourcesAction};
    ChannelProbe<ResourceType, int> sell{TutorialSystem::StartSaleResourcesAction};
    // A castle at level 1 does not satisfy the upgrade step, so it stops the run after the first
    // step. A satisfied case therefore finishes exactly one step, not the whole tutorial.
    one.SetTutorial({c.step, Upgrade({0, 0})});
    one.Start();
    // Picks the probe for the channel that belongs to the step's type.
    const size_t announcedFirst =
        c.step.GetTutorialType() == TutorialType::OpenHex           ? open.Count()
        : c.step.GetTutorialType() == TutorialType::CollectResource ? collect.Count()
        : c.step.GetTutorialType() == TutorialType::SaleOfResources ? sell.Count()
                                                                    : upgrade.Count();
    EXPECT_EQ(done.Count(), c.finishesAtOnce ? 1u : 0u) << c.what;
    EXPECT_EQ(one.GetPlayer().TutorialStep(), c.finishesAtOnce ? 1 : 0) << c.what;
    // A step that finishes at once is judged by the finish count and the counter alone, since the
    // follow-up upgrade step is announced as well.
    if (!c.finishesAtOnce) {
      EXPECT_EQ(announcedFirst, 1u) << c.what;
    }
  }
}

TEST_F(TutorialSystemTest, SatisfiedStepsPassInOneGoAndTheNextIsAnnouncedWithItsTarget) {
  // The castle is open, 200 coins cover 100 and there is no wood to sell, so three steps pass. The
  // fourth needs 10 wood and holds, which leaves the counter at 3.
  game.SetTutorial({OpenHex({0, 0}), Collect(ResourceType::Coin, 100), Sell(ResourceType::Wood, 5),
                    Collect(ResourceType::Wood, 10)});
  game.Start();
  EXPECT_EQ(finished.Count(), 3u);
  EXPECT_EQ(game.GetPlayer().TutorialStep(), 3);
  // Both collect steps share this channel, so a count of one shows that the satisfied coin step
  // was passed without being announced.
  ASSERT_EQ(collectStep.Count(), 1u);
  EXPECT_EQ(collectStep.calls[0], std::make_tuple(ResourceType::Wood, 10));
  ASSERT_NE(System().GetActiveTutorial(), nullptr);
  EXPECT_EQ(System().GetActiveTutorial()->GetTutorialType(), TutorialType::CollectResource);
  EXPECT_EQ(allDone.Count(), 0u);
}

TEST_F(TutorialSystemTest, TheHintShowsTheStepsTextAndIconAndGoesWhenTheTutorialEnds) {
  game.SetTutorial({OpenHex({1, 0}), Collect(ResourceType::Wood, 10)});
  game.Start();
  engine::UiText& hint = *System().hintText;
  EXPECT_TRUE(System().hintContainer->ActiveInHierarchy());
  EXPECT_EQ(hint.Text(), "骑进发光的地块，用金币打开它");
  // An open-hex step has no resource to picture, so the icon's object is switched off.
  EXPECT_FALSE(System().hintIcon->Owner().ActiveSelf());

  // No Step call follows: opening the tile finishes the step and redraws the hint within this
  // call.
  game.Hex({1, 0}).OpenHex();
  EXPECT_EQ(hint.Text(), "收集 10");
  EXPECT_TRUE(System().hintIcon->Owner().ActiveSelf());
  EXPECT_EQ(System().hintIcon->Icon(), game.assets.resources.GetResourceSprite(ResourceType::Wood));

  // Raised by hand in place of collecting 10 wood; the system listens to this channel as well, so
  // the last step ends here.
  TutorialSystem::FinishTutorialStepAction.Raise();
  EXPECT_FALSE(System().hintContainer->ActiveSelf());
  EXPECT_EQ(System().GetActiveTutorial(), nullptr);
}

TEST_F(TutorialSystemTest, TheLastStepStartsDayOneOnceAndAFinishedTutorialIsNeverReplayed) {
  game.SetTutorial({OpenHex({1, 0})});
  game.Start();
  // Days do not run during the tutorial; finishing its last step is what starts the period and
  // sets the survival day to 1.
  EXPECT_FALSE(game.World().PeriodRunning());
  game.Hex({1, 0}).OpenHex();
  EXPECT_EQ(allDone.Count(), 1u);
  EXPECT_TRUE(game.GetPlayer().IsTutorialComplite());
  EXPECT_TRUE(game.World().PeriodRunning());
  EXPECT_EQ(game.GetPlayer().SurvivalDays(), 1);

  // Stored, loaded again and started again: no step is announced, nothing is finished again.
  game.parts.session->Players().SavePlayer();
  game.parts.session->Players().LoadPlayer();
  EXPECT_TRUE(game.GetPlayer().IsTutorialComplite());
  EXPECT_EQ(allDone.Count(), 1u);
  // The one announcement is from the first start, so the load added none.
  EXPECT_EQ(openStep.Count(), 1u);
  EXPECT_EQ(System().GetActiveTutorial(), nullptr);
  EXPECT_FALSE(System().hintContainer->ActiveSelf());
}

TEST_F(TutorialSystemTest, AGameStoppedMidTutorialGoesOnAtTheSameStep) {
  game.SetTutorial({OpenHex({1, 0}), OpenHex({2, 0})});
  game.Start();
  game.Hex({1, 0}).OpenHex();
  ASSERT_EQ(game.GetPlayer().TutorialStep(), 1);
  game.parts.session->Players().SavePlayer();
  game.parts.session->Players().LoadPlayer();
  EXPECT_EQ(game.GetPlayer().TutorialStep(), 1);
  ASSERT_FALSE(openStep.calls.empty());
  // The last call is read because the second tile may be announced both when the first step ends
  // and again after the load; what matters is that the load does not go back to the first tile.
  EXPECT_EQ(std::get<0>(openStep.calls.back()), glm::vec2(2, 0));
}

}  // namespace

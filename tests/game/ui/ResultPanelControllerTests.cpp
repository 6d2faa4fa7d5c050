/*
 * Plays a small game through its screens: the promo with its loading bar, the HUD, the result
 * after a fall, and the HUD again. The tests set the survived days on the player, raise the static
 * GameFallAction and read the texts and visibility of the panels. The best result goes through the
 * game's store, so the falls within one test build on each other and their order matters.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiText.h"
#include "game/core/DependencyContainer.h"
#include "game/lifecycle/BestResultStore.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/PromoPanelController.h"
#include "game/ui/ResultPanelController.h"
#include "tests/support/TestIsland.h"

namespace {

using Environment::HexState;
using Environment::HexType;
using testisland::ChannelProbe;
using testisland::TestGame;
using testisland::Tile;

class ScreensFlowTest : public testing::Test {
 protected:
  TestGame game{{Tile({0, 0}, HexType::Castle, HexState::Open),
                 Tile({1, 0}, HexType::None, HexState::Available, 10)}};
  // Returns false when the press does not go through, which is how the tests see a button that is
  // on screen but still held back.
  bool Click(const char* name) {
    return game.scene.Service<engine::UiEventSystem>().ClickByName(name);
  }
};

TEST_F(ScreensFlowTest, PromoThenHudThenResultAfterAFallThenHudAgainOnPlayAgain) {
  // Build is used here where the other tests call Start, because the promo screen must still be up
  // to be checked after the first step.
  game.Build(1.0f);
  game.Step(1);
  auto& screens = game.parts.screens;
  EXPECT_TRUE(game.parts.promo->Visible());
  EXPECT_FALSE(screens.hud->Visible());
  EXPECT_FALSE(screens.result->Visible());
  game.Step(11);  // the 1 s loading bar has filled
  EXPECT_FALSE(game.parts.promo->Visible());
  EXPECT_TRUE(screens.hud->Visible());

  // The days are set before the fall is raised, because the result text is checked straight
  // afterwards with no step in between.
  game.GetPlayer().SetSurvivalDays(7);
  Common::GameManager::GameFallAction.Raise();
  EXPECT_TRUE(screens.result->Visible());
  EXPECT_FALSE(screens.hud->Visible());
  EXPECT_EQ(screens.result->resultText->Text(), "7 天");

  // The probe is made after the fall, so the one load it counts can only come from the Play Again
  // press.
  ChannelProbe<> loaded{Common::GameManager::PlayerLoadedAction};
  game.Step(1);
  EXPECT_FALSE(Click("PlayAgainButton"));  // held back for 1.5 s
  EXPECT_EQ(loaded.Count(), 0u);
  game.Step(15);
  EXPECT_TRUE(Click("PlayAgainButton"));
  EXPECT_EQ(loaded.Count(), 1u);
  EXPECT_FALSE(screens.result->Visible());
  EXPECT_TRUE(screens.hud->Visible());
}

TEST_F(ScreensFlowTest, AFallOnTheFirstDayReadsZeroDaysBeforeAnyBestResult) {
  game.Start();
  game.parts.session->Dependencies().SetBestResult(0);
  game.parts.screens.result->Show();
  EXPECT_EQ(game.parts.screens.result->resultText->Text(), "0 天");
}

// The panel shows this game against the best one kept in the store, and marks a new best; the
// best outlives the fall that replaced the save game.
TEST_F(ScreensFlowTest, TheResultShowsTheBestGameAndMarksANewOne) {
  game.Start();
  // A fixed clock makes the date in the best line predictable, and it must be in place before the
  // first fall stamps a result.
  game.parts.session->Players().SetClock(
      [] { return Common::JsonDateTime(133485408000000000LL); });  // 2024-01-01
  auto& result = *game.parts.screens.result;
  struct Case {
    int days;
    const char* best;
    bool marked;
  };
  // The falls share one game. 7 is the first result and so a new best, 3 leaves the line at 7 with
  // no mark, and 9 beats 7 and is marked again.
  for (const Case& fall :
       {Case{7, "最佳：7 天（2024-01-01）", true}, Case{3, "最佳：7 天（2024-01-01）", false},
        Case{9, "最佳：9 天（2024-01-01）", true}}) {
    game.GetPlayer().SetSurvivalDays(fall.days);
    Common::GameManager::GameFallAction.Raise();
    EXPECT_EQ(result.resultText->Text(), std::to_string(fall.days) + " 天");
    EXPECT_EQ(result.bestText->Text(), fall.best) << fall.days;
    EXPECT_TRUE(result.bestText->Owner().ActiveSelf());
    // The mark is shown and hidden through its owner object. Its text stays set, so the next check
    // holds even after the fall at 3 days.
    EXPECT_EQ(result.newBestMark->Owner().ActiveSelf(), fall.marked) << fall.days;
    EXPECT_EQ(result.newBestMark->Text(), "新纪录！");
  }
  // The stored text is compared with what BestResultStore writes for 9 days at the same fixed
  // clock, so the test does not spell out the format.
  EXPECT_EQ(game.store.GetString("_playerSave.best"),
            Common::BestResultStore::Text(9, Common::JsonDateTime(133485408000000000LL)));
}

TEST_F(ScreensFlowTest, NoBestLineBeforeTheFirstGameEnds) {
  game.Start();
  game.parts.screens.result->Show();
  // With no best result the line's owner object is switched off, so it is the object's state that
  // is checked and not an empty text.
  EXPECT_FALSE(game.parts.screens.result->bestText->Owner().ActiveSelf());
  EXPECT_FALSE(game.parts.screens.result->newBestMark->Owner().ActiveSelf());
}

}  // namespace

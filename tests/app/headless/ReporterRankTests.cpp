#include <gtest/gtest.h>

#include <string>

#include "app/headless/PaymentReporter.h"
#include "app/headless/RunReporter.h"
#include "game/lifecycle/GameManager.h"
#include "game/session/GameSession.h"
#include "game/ui/TutorialStep.h"
#include "game/world/HexController.h"
#include "tests/support/TestIsland.h"

// The headless reporters read the game as each raise finds it (or, for the tiles a purchase
// makes payable, as it leaves it), by the rank of their handlers: not by being made before the
// scene. Here they are made after it, so every handler of the game subscribed first.
namespace {

using Environment::HexState;
using Environment::HexType;
using testisland::TestGame;
using testisland::Tile;
using UserInterface::TutorialStep;
using UserInterface::TutorialType;

// Where `first` appears before `second` in `lines`; both must be there.
::testing::AssertionResult InOrder(const std::string& lines, const std::string& first,
                                   const std::string& second) {
  const size_t a = lines.find(first);
  const size_t b = lines.find(second);
  if (a == std::string::npos || b == std::string::npos || a > b) {
    return ::testing::AssertionFailure()
           << "want \"" << first << "\" then \"" << second << "\" in:\n"
           << lines;
  }
  return ::testing::AssertionSuccess();
}

TEST(ReporterRanks, TheRunReporterNamesTheStepJustDoneAndTheDaysOfTheLostRun) {
  TestGame game{{Tile({0, 0}, HexType::Castle, HexState::Open),
                 Tile({1, 0}, HexType::None, HexState::Available, 10),
                 Tile({2, 0}, HexType::None, HexState::Available, 10)}};
  game.SetTutorial({TutorialStep(TutorialType::OpenHex, {1, 0}, Common::ResourceType::None, 0),
                    TutorialStep(TutorialType::OpenHex, {2, 0}, Common::ResourceType::None, 0)});
  game.Build();
  RunReporter reporter(game.scene, /*verbose=*/true, nullptr);
  reporter.Attach(&game.parts.session->Players(), game.parts.world);
  reporter.WatchTutorial(&game.assets.tutorial);
  game.Step();
  game.Hex({1, 0}).OpenHex();  // the tutorial system moves the step counter on as it hears it
  game.GetPlayer().FinishPeriod();
  game.GetPlayer().FinishPeriod();
  Common::GameManager::GameFallAction.Raise();  // the manager replaces the save game
  EXPECT_NE(reporter.Lines().find("tutorial step 1 of 2 done: OpenHex"), std::string::npos)
      << reporter.Lines();
  EXPECT_NE(reporter.Lines().find("fall after 3 days"), std::string::npos) << reporter.Lines();
}

TEST(ReporterRanks, ThePaymentReporterSeesTheTilesAnOpeningMakesPayable) {
  TestGame game{{Tile({0, 0}, HexType::Castle, HexState::Open),
                 Tile({1, 0}, HexType::None, HexState::Available, 10),
                 Tile({2, 0}, HexType::None, HexState::Hidden, 40, {1, 0})}};
  game.Build();
  PaymentReporter payments(game.scene, nullptr);
  payments.Attach(game.parts.world);
  // The tile waiting for the purchase subscribes again, after the reporter.
  game.parts.hexes[2]->SetEnabled(false);
  game.parts.hexes[2]->SetEnabled(true);
  game.Step();
  game.Hex({1, 0}).OpenHex();
  ASSERT_EQ(game.State({2, 0}), HexState::Available);
  const std::string& lines = payments.Lines();
  EXPECT_TRUE(InOrder(lines, game.Hex({1, 0}).Owner().Name() + " opened",
                      game.Hex({2, 0}).Owner().Name() + " can be bought for 40 coins"));
}

}  // namespace

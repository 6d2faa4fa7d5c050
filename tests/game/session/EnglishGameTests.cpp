/*
 * Builds the shipped game with its content switched to English and checks the words a player sees.
 * The fixture builds the scene and steps it past loading; the tests then raise game events or set
 * the best result and read the text straight from the live UI objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiText.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Language.h"
#include "game/lifecycle/GameManager.h"
#include "game/session/GameSession.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/ResultPanelController.h"
#include "game/ui/TutorialSystem.h"
#include "tests/support/ShippedGame.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// The shipped game built in English: what a new player reads first, the HUD's banners and the
// result's days.
class EnglishGame : public testing::Test, protected testsupport::ShippedGame {
 protected:
  void SetUp() override {
    // The message is evaluated only when Build fails, so front() is not reached on a successful
    // build.
    ASSERT_TRUE(Build(3, [](Common::GameContent& loaded) {
      loaded.UseLanguage(Common::Language::English);
    })) << errors.Messages().front();
    Step(3);  // the loading bar fills in 2 s
  }
  // Runs fixed frames until their sum reaches the given time: 2 s takes about 60 frames.
  void Step(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      scene.Step(kFrame);
    }
  }
  UserInterface::GamePanelController& Hud() { return *parts.screens.hud; }
};

TEST_F(EnglishGame, TheTutorialTheSettingsAndTheBannersSpeakEnglish) {
  EXPECT_EQ(parts.screens.tutorial->hintText->Text(),
            "Ride onto the glowing tile and pay coins to open it");
  EXPECT_EQ(
      Hud().settingsContainer->FindInDescendants("Title")->GetComponent<engine::UiText>()->Text(),
      "Settings");
  // No frame runs before the check, so the banner must change inside Raise itself.
  Common::GameManager::StartPeriodAction.Raise();
  EXPECT_EQ(Hud().infoText->Text(), "Day 1");
  Step(2);
  // rfind from position 0 can match only at the start, so the changing remainder is ignored.
  EXPECT_EQ(Hud().progressText->Text().rfind("Invasion in ", 0), 0u) << Hud().progressText->Text();
  Common::GameManager::StartInvasionAction.Raise();
  EXPECT_EQ(Hud().infoText->Text(), "Invasion");
}

TEST_F(EnglishGame, TheResultCountsOneDayAndManyDays) {
  UserInterface::ResultPanelController& result = *parts.screens.result;
  // Zero takes the plural form; only 1 reads "day".
  for (const auto& [days, reads] : {std::pair{0, "0 days"}, {1, "1 day"}, {2, "2 days"}}) {
    parts.session->Dependencies().SetBestResult(days);
    result.Show();
    EXPECT_EQ(result.resultText->Text(), reads);
  }
  EXPECT_EQ(result.playAgainButton->Owner().GetComponentInChildren<engine::UiText>()->Text(),
            "Play again");
}

}  // namespace

/*
 * Checks the splash labels of a small island game. Raising a static channel with a position, a
 * number or text, a colour and an icon makes a pooled label busy, and stepping game time frees it
 * again. The fixture starts the game, raises the channel and reads the result back from the
 * controller's pool, which starts with 15 labels and grows when none is free.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/InfoSplashController.h"
#include "game/ui/InfoSplashObject.h"
#include "tests/support/TestIsland.h"

namespace {

using Environment::HexState;
using Environment::HexType;
using testisland::TestGame;
using testisland::Tile;
using UserInterface::InfoSplashController;
using UserInterface::InfoSplashObject;

class InfoSplashTest : public testing::Test {
 protected:
  void SetUp() override { game.Start(); }
  InfoSplashController& Splashes() { return *game.parts.screens.splashes; }
  size_t Busy() {
    size_t busy = 0;
    for (const auto& splash : Splashes().Pool()) {
      busy += splash->IsBusy();
    }
    return busy;
  }
  void Show(int count, std::string_view icon = "icons/wood.png") {
    InfoSplashController::ShowInfoSplashAction.Raise({1, 2, 3}, count, engine::Color::White(),
                                                     icon);
  }
  // Searches from the back of the pool, so it finds the newest label only while labels are taken
  // in order and none has been freed in between. With none busy it returns the front label.
  InfoSplashObject& Last() {
    for (auto it = Splashes().Pool().rbegin(); it != Splashes().Pool().rend(); ++it) {
      if ((*it)->IsBusy()) {
        return **it;
      }
    }
    return *Splashes().Pool().front();
  }

  TestGame game{{Tile({0, 0}, HexType::Castle, HexState::Open)}};
};

TEST_F(InfoSplashTest, ASixteenthSplashWithinItsTimeGrowsThePoolByOne) {
  ASSERT_EQ(Splashes().Pool().size(), 15u);
  for (int i = 0; i < 16; ++i) {
    Show(1);
  }
  EXPECT_EQ(Splashes().Pool().size(), 16u);
  EXPECT_EQ(Busy(), 16u);
  game.Step(16);  // 1.6 s: every label is free again
  EXPECT_EQ(Busy(), 0u);
  Show(1);
  EXPECT_EQ(Splashes().Pool().size(), 16u);
  EXPECT_TRUE(Splashes().Pool().front()->IsBusy());  // the first free one is taken
}

TEST_F(InfoSplashTest, TheNumberGetsAPlusOnlyWhenPositiveAndTheIconOnlyWhenGiven) {
  struct Case {
    int count;
    std::string_view icon;
    const char* text;
  };
  const Case cases[] = {{5, "icons/wood.png", "+5"}, {0, "icons/wood.png", "0"}, {-3, "", "-3"}};
  // No frame runs between the cases, so earlier labels stay busy, each Show takes the next one and
  // Last() returns it.
  for (const Case& c : cases) {
    Show(c.count, c.icon);
    InfoSplashObject& splash = Last();
    EXPECT_EQ(splash.splashText->Text(), c.text);
    EXPECT_EQ(splash.splashIcon->Owner().ActiveSelf(), !c.icon.empty()) << c.text;
    EXPECT_TRUE(splash.Owner().ActiveSelf());
    EXPECT_EQ(splash.Owner().Position(), glm::vec3(1, 2, 3));
  }
}

TEST_F(InfoSplashTest, ALabelStaysWhileGameTimeIsFrozen) {
  Show(2);
  game.scene.GetTime().SetTimeScale(0);
  // 30 steps of 0.1 s would make 3 s, well past the 1.6 s after which labels are free, so only the
  // frozen clock keeps this one busy.
  game.Step(30);
  EXPECT_EQ(Busy(), 1u);
  game.scene.GetTime().SetTimeScale(1);
  game.Step(16);
  EXPECT_EQ(Busy(), 0u);
}

TEST_F(InfoSplashTest, TheTextFormShowsTheTextAsItIs) {
  InfoSplashController::ShowStringInfoSplashAction.Raise({0, 0, 0}, "满", engine::Color::White(),
                                                         "");
  EXPECT_EQ(Last().splashText->Text(), "满");
  EXPECT_EQ(Busy(), 1u);
}

}  // namespace

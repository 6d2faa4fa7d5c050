#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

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
  void Show(int count, std::string_view icon = "icons/wood.png", glm::vec3 at = {1, 2, 3}) {
    InfoSplashController::ShowInfoSplashAction.Raise(at, count, engine::Color::White(), icon);
  }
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
    Show(1, "icons/wood.png", {3.0f * static_cast<float>(i), 0, 0});  // apart: none merges
  }
  EXPECT_EQ(Splashes().Pool().size(), 16u);
  EXPECT_EQ(Busy(), 16u);
  game.Step(16);  // 1.6 s: every label is free again
  EXPECT_EQ(Busy(), 0u);
  Show(1, "icons/wood.png", {0, 0, 0});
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

// A payment of 100 coins takes 1, 2, 4, 8, 16, 32 and 37 coins, one tick every 0.2 s, each
// shown over the hero as he stands (or drifts) in the zone: one label with the running total.
TEST_F(InfoSplashTest, AHundredCoinPaymentReadsAsOneRunningTotal) {
  const int ticks[] = {1, 2, 4, 8, 16, 32, 37};
  const char* totals[] = {"-1", "-3", "-7", "-15", "-31", "-63", "-100"};
  for (size_t i = 0; i < std::size(ticks); ++i) {
    const glm::vec3 hero{0.1f * static_cast<float>(i), 2.3f, 0};
    Show(-ticks[i], "icons/coin.png", hero);
    EXPECT_EQ(Busy(), 1u) << "tick " << i;
    EXPECT_EQ(Last().splashText->Text(), totals[i]);
    EXPECT_EQ(Last().Owner().Position(), hero);  // it starts again where the last tick was
    game.Step(2);
  }
  game.Step(16);  // the total stays its full time after the last tick, then goes
  EXPECT_EQ(Busy(), 0u);
}

// Only amounts of one kind at one place add up: another icon, another sign, another place, a
// text label or one that has gone each get a label of their own.
TEST_F(InfoSplashTest, OnlyAmountsOfOneKindAtOnePlaceAddUp) {
  struct Case {
    const char* name;
    std::function<void()> second;
    size_t busy;
    const char* last;  // what the label shown last reads
  };
  const Case cases[] = {
      {"same kind and place", [this] { Show(5); }, 1, "+10"},
      {"another icon", [this] { Show(5, "icons/stone.png"); }, 2, "+5"},
      {"another sign", [this] { Show(-5); }, 2, "-5"},
      {"far away",
       [this] {
         Show(5, "icons/wood.png", {9, 2, 3});
       },
       2, "+5"},
      {"after it went",
       [this] {
         game.Step(16);
         Show(5);
       },
       1, "+5"},
      {"a text",
       [] {
         InfoSplashController::ShowStringInfoSplashAction.Raise(
             {1, 2, 3}, "5", engine::Color::White(), "icons/wood.png");
       },
       2, "5"},
  };
  for (const Case& c : cases) {
    game.Step(20);
    Show(5);
    c.second();
    EXPECT_EQ(Busy(), c.busy) << c.name;
    EXPECT_EQ(Last().splashText->Text(), c.last) << c.name;
  }
}

TEST_F(InfoSplashTest, AFullHeroIsToldInTheScreensWords) {
  InfoSplashController::ShowFullAction.Raise({4, 5, 6});
  EXPECT_EQ(Busy(), 1u);
  EXPECT_EQ(Last().splashText->Text(), "满载");
  EXPECT_FALSE(Last().splashIcon->Owner().ActiveSelf());
  EXPECT_EQ(Last().Owner().Position(), glm::vec3(4, 5, 6));
}

TEST_F(InfoSplashTest, TheTextFormShowsTheTextAsItIs) {
  InfoSplashController::ShowStringInfoSplashAction.Raise({0, 0, 0}, "满", engine::Color::White(),
                                                         "");
  EXPECT_EQ(Last().splashText->Text(), "满");
  EXPECT_EQ(Busy(), 1u);
}

}  // namespace

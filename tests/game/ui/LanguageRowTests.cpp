/*
 * Drives the settings window through a real TestGame and checks its language row: where it sits,
 * how tall the window becomes, and what a press does. OpenWindow installs the platform doubles,
 * starts the game and clicks the window open, and its helpers then look up rows and buttons by
 * object name. A press is checked from both ends, in the list of languages asked of the platform
 * and in the highlight colour on the buttons. The last test starts a game with no language service
 * and expects no row.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/GraphicsSettings.h"
#include "engine/platform/LanguageSettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/ui/GamePanelController.h"
#include "tests/support/SettingsDoubles.h"
#include "tests/support/TestIsland.h"

namespace {

using Environment::HexState;
using Environment::HexType;
using testisland::TestGame;
using testisland::Tile;

using Languages = testsupport::KeptLanguage;
using Graphics = testsupport::SceneShares;

// The game with the settings window open, on a platform that keeps a language.
struct OpenWindow {
  explicit OpenWindow(bool withResolutionRow) {
    game.services.language = &languages;
    // A null graphics service is how a case asks for a window without the resolution row.
    game.services.graphics = withResolutionRow ? &graphics : nullptr;
    game.Start();
    EXPECT_TRUE(Events().ClickByName("SettingsButton"));
    game.Step(4);  // the window scales in over 0.3 s
  }
  engine::UiEventSystem& Events() { return game.scene.Service<engine::UiEventSystem>(); }
  engine::SceneObject& Window() { return *game.parts.screens.hud->settingsContainer.Get(); }
  float Y(const char* name) {
    return Window().FindInDescendants(name)->GetComponent<engine::UiRect>()->AnchoredY();
  }
  engine::SceneObject& Button(const char* name) { return *Window().FindInDescendants(name); }
  // The highlight is an exact match with the HUD's sceneScaleOnColor, so the language buttons
  // share that colour with the scene scale setting.
  bool Chosen(const char* name) {
    return Button(name).GetComponent<engine::UiImage>()->GetColor() ==
           game.parts.screens.hud->sceneScaleOnColor;
  }

  // Both doubles are declared before game because game.services points at them: members are
  // destroyed in reverse order, so the game goes first and never outlives what it points to.
  Languages languages;
  Graphics graphics;
  TestGame game{{Tile({0, 0}, HexType::Castle, HexState::Open)}};
};

TEST(LanguageRow, SitsUnderTheLastRowAndTheWindowGrowsByARow) {
  struct Case {
    bool resolutionRow;
    const char* above;
    float height;
  };
  // The window is 660 high without a language row, as the last test shows, and 660 + 105 = 765
  // with one. With the resolution setting as well it is 825, which is 60 more and not another 105.
  for (const Case c : {Case{false, "VibrationToggleRow", 765}, Case{true, "SceneScaleRow", 825}}) {
    SCOPED_TRACE(c.above);
    OpenWindow open(c.resolutionRow);
    EXPECT_FLOAT_EQ(open.Y("LanguageRow"), open.Y(c.above) - 105);
    EXPECT_FLOAT_EQ(open.Window().GetComponent<engine::UiRect>()->SizeDelta().y, c.height);
  }
}

TEST(LanguageRow, EachLanguageIsNamedInItsOwnAndAPressAsksForIt) {
  OpenWindow open(false);
  EXPECT_EQ(open.Button("LanguageZh").GetComponentInChildren<engine::UiText>()->Text(), "中文");
  EXPECT_EQ(open.Button("LanguageEn").GetComponentInChildren<engine::UiText>()->Text(), "English");
  EXPECT_TRUE(open.Chosen("LanguageZh"));
  EXPECT_FALSE(open.Chosen("LanguageEn"));

  ASSERT_TRUE(open.Events().ClickByName("LanguageEn", 0));  // the mouse
  EXPECT_EQ(open.languages.asked, std::vector<std::string>{"en"});
  EXPECT_TRUE(open.Chosen("LanguageEn"));
  EXPECT_FALSE(open.Chosen("LanguageZh"));

  // The keyboard's and the gamepad's selection: one to the left, then Enter or A.
  auto* english = open.Button("LanguageEn").GetComponent<engine::UiButton>();
  // Navigate moves from the current selection, so English has to be selected before the step to
  // the left can land on Chinese.
  open.Events().Select(english);
  open.Events().Navigate({-1, 0});
  ASSERT_EQ(open.Events().Selected(), open.Button("LanguageZh").GetComponent<engine::UiButton>());
  open.Events().Submit();
  // The double keeps every request in order, so "en" from the mouse click is still there ahead of
  // "zh".
  EXPECT_EQ(open.languages.asked, (std::vector<std::string>{"en", "zh"}));
  EXPECT_TRUE(open.Chosen("LanguageZh"));
}

TEST(LanguageRowAbsent, WithoutALanguageSettingTheWindowHasNoLanguageRow) {
  TestGame game{{Tile({0, 0}, HexType::Castle, HexState::Open)}};
  game.Start();
  engine::SceneObject& window = *game.parts.screens.hud->settingsContainer.Get();
  EXPECT_EQ(window.FindInDescendants("LanguageRow"), nullptr);
  EXPECT_FLOAT_EQ(window.GetComponent<engine::UiRect>()->SizeDelta().y, 660);
}

}  // namespace

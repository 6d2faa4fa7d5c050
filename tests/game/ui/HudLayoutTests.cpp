#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiView.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/HudLayout.h"
#include "tests/support/SettingsDoubles.h"
#include "tests/support/ShippedGame.h"

// The HUD at every window shape and interface scale the game allows: no piece covers another
// (of those that can be shown together) and every piece stays on the screen.
namespace {

struct Window {
  glm::vec2 size;
  float scale;  // the player's interface scale (Ctrl +/-)
};

struct Box {
  std::string name;
  glm::vec2 min{1e9f};
  glm::vec2 max{-1e9f};
  bool Overlaps(const Box& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

// Pieces never shown at once: the tutorial's hint takes the bar's, the banner's and the
// resource of the day's place (they are hidden in the tutorial), and the banner the bar's.
bool Apart(const std::string& a, const std::string& b) {
  const auto pair = [&](const char* x, const char* y) {
    return (a == x && b == y) || (a == y && b == x);
  };
  return pair("TutorialHint", "Progress") || pair("TutorialHint", "Banner") ||
         pair("TutorialHint", "ResourceOfTheDay") || pair("Banner", "Progress");
}

// The shipped screens and catalogue (every counter), in the tutorial's first step.
class HudLayoutTest : public testing::TestWithParam<Window>, protected testsupport::ShippedGame {
 protected:
  void SetUp() override {
    // The desktop's settings window: the resolution and language rows make it the tallest.
    services.graphics = &graphics;
    services.language = &language;
    ASSERT_TRUE(Build(3)) << testing::PrintToString(errors.Messages());
    for (int i = 0; i < 150; ++i) {
      scene.Step(1.0f / 60.0f);
    }
  }

  engine::SceneObject& Hud() { return *parts.screens.hud->panelContainer; }

  // Lays the HUD out for the window and shows every piece.
  engine::UiView LayOut() {
    engine::UiView view;
    view.screenSize = GetParam().size;
    view.userScale = GetParam().scale;
    scene.Service<engine::UiEventSystem>().SetView(view);
    scene.Step(1.0f / 60.0f);
    for (const char* name : kPieces) {
      engine::SceneObject* piece = Hud().FindInDescendants(name);
      EXPECT_NE(piece, nullptr) << name;
      if (piece != nullptr) {
        piece->SetActive(true);
      }
    }
    return view;
  }
  Box ScreenBox(const engine::SceneObject& object, const engine::UiView& view) {
    Box box{object.Name()};
    engine::UiQuad quad;
    const auto* rect = object.GetComponent<engine::UiRect>();
    EXPECT_TRUE(rect != nullptr && engine::UiLayout::ScreenQuad(*rect, view, quad))
        << object.Name();
    for (const glm::vec2& corner : quad.corner) {
      box.min = glm::min(box.min, corner);
      box.max = glm::max(box.max, corner);
    }
    return box;
  }

  testsupport::SceneShares graphics;
  testsupport::KeptLanguage language;
  static constexpr const char* kPieces[] = {"Progress",         "Banner",         "TutorialHint",
                                            "ResourceOfTheDay", "SettingsButton", "DayBadge",
                                            "CoinButton",       "ReloadGauge"};
};

TEST_P(HudLayoutTest, NoPieceCoversAnotherAndAllStayOnTheScreen) {
  const engine::UiView view = LayOut();
  std::vector<Box> boxes;
  for (const char* name : kPieces) {
    boxes.push_back(ScreenBox(*Hud().FindInDescendants(name), view));
  }
  // The resource counters shown (the coins' at least), each its own piece.
  engine::SceneObject& counters = *Hud().FindInDescendants("Counters");
  for (size_t i = 0; i < counters.ChildCount(); ++i) {
    engine::SceneObject& counter = counters.Child(i);
    if (counter.ActiveSelf()) {
      boxes.push_back(ScreenBox(*counter.FindInDescendants("Body"), view));
    }
  }
  ASSERT_GT(boxes.size(), std::size(kPieces));
  const glm::vec2 screen = GetParam().size;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Box& a = boxes[i];
    EXPECT_TRUE(a.min.x >= -0.5f && a.min.y >= -0.5f && a.max.x <= screen.x + 0.5f &&
                a.max.y <= screen.y + 0.5f)
        << a.name << " leaves the screen: " << a.min.x << ", " << a.min.y << " to " << a.max.x
        << ", " << a.max.y;
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      if (!Apart(a.name, boxes[j].name)) {
        EXPECT_FALSE(a.Overlaps(boxes[j])) << a.name << " and " << boxes[j].name;
      }
    }
  }
}

// The settings window opens whole on the screen, under the tutorial's hint (still readable
// over it) and clear of the banner ad's place at the bottom.
TEST_P(HudLayoutTest, TheSettingsWindowFitsBetweenTheHintAndTheBannerAd) {
  const engine::UiView view = LayOut();
  engine::SceneObject& window = *Hud().FindInDescendants("SettingsWindow");
  ASSERT_NE(window.FindInDescendants("LanguageRow"), nullptr);
  Hud().FindInDescendants("Settings")->SetActive(true);
  window.SetLocalScale(glm::vec3(1));
  const Box box = ScreenBox(window, view);
  const Box hint = ScreenBox(*Hud().FindInDescendants("TutorialHint"), view);
  const auto& layout = *parts.screens.hud->Owner().GetComponent<UserInterface::HudLayout>();
  const float bannerAd = UserInterface::HudLayout::kBannerAdRoom * layout.canvas->ScaleFactor(view);
  const glm::vec2 screen = GetParam().size;
  EXPECT_TRUE(box.min.x >= 0 && box.min.y >= 0 && box.max.x <= screen.x && box.max.y <= screen.y)
      << box.min.x << ", " << box.min.y << " to " << box.max.x << ", " << box.max.y;
  EXPECT_FALSE(box.Overlaps(hint)) << "window from " << box.min.y << ", hint to " << hint.max.y;
  EXPECT_LE(box.max.y, screen.y - bannerAd + 0.5f);
}

std::vector<Window> Windows() {
  std::vector<Window> windows;
  // Desktop windows, and a phone's page upright and turned.
  const glm::vec2 sizes[] = {{1280, 720}, {1920, 1080}, {1280, 1024}, {640, 900},
                             {800, 600},  {2560, 1080}, {412, 915},   {915, 412}};
  // The smallest interface scale the settings allow, the default and the largest.
  for (const glm::vec2 size : sizes) {
    for (const float scale : {0.5f, 1.0f, 2.5f}) {
      windows.push_back({size, scale});
    }
  }
  return windows;
}

INSTANTIATE_TEST_SUITE_P(Windows, HudLayoutTest, testing::ValuesIn(Windows()),
                         [](const testing::TestParamInfo<Window>& window) {
                           return std::to_string(static_cast<int>(window.param.size.x)) + "x" +
                                  std::to_string(static_cast<int>(window.param.size.y)) + "At" +
                                  std::to_string(
                                      static_cast<int>(std::lround(window.param.scale * 10))) +
                                  "Tenths";
                         });

}  // namespace

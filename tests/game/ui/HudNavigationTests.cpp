#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSelectable.h"
#include "game/core/Player.h"
#include "game/ui/GamePanelController.h"
#include "tests/support/SettingsDoubles.h"
#include "tests/support/TestIsland.h"

// Every button of the HUD and of its settings window is reached by the keyboard's and the
// gamepad's selection (the d-pad, Tab and Shift+Tab move it: Navigate; Enter, Space and A
// press: Submit),
// and the window is left by its close button or the back key, as a mouse or a finger does.
namespace {

using Environment::HexState;
using Environment::HexType;
using testisland::TestGame;
using testisland::Tile;

class HudNavigation : public testing::Test {
 protected:
  void SetUp() override {
    game.services.language = &language;
    game.services.graphics = &graphics;
    game.Start();
  }
  engine::UiEventSystem& Events() { return game.scene.Service<engine::UiEventSystem>(); }
  std::string SelectedName() {
    const engine::UiSelectable* selected = Events().Selected();
    return selected != nullptr ? selected->Owner().Name() : std::string();
  }
  // Every widget the selection reaches from where it starts (the one nearest the top-left
  // corner) by moves in the d-pad's four directions (Tab and Shift+Tab are right and left), by
  // name; each is remembered so that MoveTo can put the selection back on it.
  std::set<std::string> Reachable() {
    reached_.clear();
    Events().Select(nullptr);
    Events().Navigate({1, 0});
    std::vector<engine::UiSelectable*> open;
    const auto note = [&] {
      engine::UiSelectable* at = Events().Selected();
      if (at != nullptr && reached_.emplace(at->Owner().Name(), at).second) {
        open.push_back(at);
      }
    };
    note();
    while (!open.empty()) {
      engine::UiSelectable* from = open.back();
      open.pop_back();
      for (const glm::ivec2 direction :
           {glm::ivec2{1, 0}, glm::ivec2{-1, 0}, glm::ivec2{0, 1}, glm::ivec2{0, -1}}) {
        Events().Select(from);
        Events().Navigate(direction);
        note();
      }
    }
    std::set<std::string> names;
    for (const auto& [name, selectable] : reached_) {
      names.insert(name);
    }
    return names;
  }
  // Puts the selection on `name`, which the last Reachable() reached; false when it did not.
  bool MoveTo(const std::string& name) {
    Reachable();
    const auto found = reached_.find(name);
    if (found == reached_.end()) {
      return false;
    }
    Events().Select(found->second);
    return true;
  }
  bool WindowOpen() { return game.parts.screens.hud->settingsPanel->ActiveSelf(); }
  Common::Player& Player() { return game.GetPlayer(); }

  testsupport::KeptLanguage language;
  testsupport::SceneShares graphics;
  TestGame game{{Tile({0, 0}, HexType::Castle, HexState::Open)}};

 private:
  std::map<std::string, engine::UiSelectable*> reached_;
};

TEST_F(HudNavigation, TheSelectionReachesTheHudsButtonsAndStaysInTheOpenWindow) {
  const std::set<std::string> hud = Reachable();
  EXPECT_TRUE(hud.count("SettingsButton")) << "not reached";
  EXPECT_TRUE(hud.count("CoinButton")) << "not reached";

  ASSERT_TRUE(MoveTo("SettingsButton"));
  Events().Submit();
  game.Step(4);
  ASSERT_TRUE(WindowOpen());
  const std::set<std::string> window = Reachable();
  const std::set<std::string> expected = {"MusicToggle",   "SoundToggle",  "VibrationToggle",
                                          "SceneScale100", "SceneScale75", "SceneScale50",
                                          "LanguageZh",    "LanguageEn",   "CloseSettingsButton"};
  EXPECT_EQ(window, expected) << "the window's own widgets, and nothing under it";
}

TEST_F(HudNavigation, EnterPressesTheWindowsSwitchesAndItsCloseAndTheBackKeyClosesItToo) {
  ASSERT_TRUE(MoveTo("SettingsButton"));
  Events().Submit();
  game.Step(4);
  ASSERT_TRUE(MoveTo("MusicToggle"));
  Events().Submit();
  EXPECT_FALSE(Player().IsMusicOn());
  ASSERT_TRUE(MoveTo("LanguageEn"));
  Events().Submit();
  EXPECT_EQ(language.code, "en");
  ASSERT_TRUE(MoveTo("CloseSettingsButton"));
  Events().Submit();
  game.Step(4);
  EXPECT_FALSE(WindowOpen());

  ASSERT_TRUE(Events().ClickByName("SettingsButton"));
  game.Step(4);
  ASSERT_TRUE(WindowOpen());
  EXPECT_TRUE(Events().BackToTopModal());
  game.Step(4);
  EXPECT_FALSE(WindowOpen());
}

TEST_F(HudNavigation, EnterOnTheCoinButtonPaysItsReward) {
  const int before = Player().GetCoinInfo();
  ASSERT_TRUE(MoveTo("CoinButton"));
  Events().Submit();
  EXPECT_EQ(Player().GetCoinInfo(), before + 1000) << "no ad channel: the coins come at once";
}

}  // namespace

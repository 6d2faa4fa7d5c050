#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "game/ui/GamePanelController.h"
#include "tests/support/TestIsland.h"

namespace {

using testisland::HexState;
using testisland::HexType;
using testisland::TestGame;
using testisland::Tile;

// The window scales in and out over 0.3 s; a press in the middle of one turns it round, and the
// turned-round movement alone decides where the window ends.
TEST(HudSettingsWindowTest, APressWhileTheWindowMovesTurnsItRound) {
  TestGame game{{Tile({0, 0}, HexType::Castle, HexState::Open)}};
  game.Start();
  UserInterface::GamePanelController& hud = *game.parts.screens.hud;
  hud.OpenSettings();
  game.Step(4);
  hud.CloseSettings();
  game.Step(1);  // part of the way out
  hud.OpenSettings();
  game.Step(4);  // the closing's end, had it lived, would have hidden the window by now
  EXPECT_TRUE(hud.settingsPanel->ActiveSelf());
  EXPECT_TRUE(hud.backgroundImage->ActiveSelf());
  EXPECT_FLOAT_EQ(hud.settingsContainer->LocalScale().x, 1.0f);

  hud.CloseSettings();
  game.Step(1);
  hud.OpenSettings();
  hud.CloseSettings();  // and back again before a frame ran
  game.Step(4);
  EXPECT_FALSE(hud.settingsPanel->ActiveSelf());
  EXPECT_FLOAT_EQ(hud.settingsContainer->LocalScale().x, 0.0f);
}

}  // namespace

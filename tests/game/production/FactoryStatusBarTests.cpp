/*
 * Checks the bar beside a factory: its texts, the panel that offers an upgrade or names the castle
 * level still needed, and the paid upgrade itself. The fixture sets the castle level and the
 * coins, the two inputs that decide what the panel offers. ConfigureButton() works out the offer,
 * a press pays and upgrades the factory, and the factory's new state comes back as new texts.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/core/Hex.h"
#include "game/production/FactoryController.h"
#include "game/production/FactoryStatusBar.h"
#include "tests/game/production/ProductionTestGame.h"

namespace {

using Factory::FactoryStatusBar;
using productiontest::ProductionGame;
using productiontest::WoodIsland;

class FactoryStatusBarTest : public testing::Test {
 protected:
  FactoryStatusBarTest() : game(WoodIsland()) {}
  // The castle level goes into the island before the game is built from it. The coins are added as
  // a difference, so the player ends with the stated sum whatever a new save gave him. bar is null
  // until this has run.
  void Start(int castleLevel, int coins) {
    game.island.tiles[0].start.SetHexLevel(castleLevel);
    game.Start();
    Common::Player& player = game.GetPlayer();
    player.AddResource(Common::ResourceType::Coin, coins - player.GetCoinInfo());
    bar = game.FactoryAt({2, 0}).statusBar.Get();
  }
  bool Shown(const engine::Ref<engine::SceneObject>& object) { return object->ActiveSelf(); }
  std::string Text(const engine::Ref<engine::UiText>& text) { return text->Text(); }

  ProductionGame game;
  FactoryStatusBar* bar = nullptr;
};

TEST_F(FactoryStatusBarTest, ShowsNameLevelAndStock) {
  Start(1, 200);
  EXPECT_EQ(Text(bar->levelText), "伐木场\n等级1");
  EXPECT_EQ(Text(bar->resourceCount), "0");
  game.FactoryAt({2, 0}).PlaceResource();
  EXPECT_EQ(Text(bar->resourceCount), "1");
}

TEST_F(FactoryStatusBarTest, ALowCastleShowsTheLevelTheUpgradeNeedsAndNoButton) {
  // 500 coins cover the price of 100, so the castle alone withholds the button.
  Start(1, 500);
  bar->ConfigureButton();
  EXPECT_FALSE(Shown(bar->normalMode));
  EXPECT_TRUE(Shown(bar->needCastleMode));
  EXPECT_EQ(Text(bar->castlrLevelText), "等级 2");
}

TEST_F(FactoryStatusBarTest, APressPaysAndUpgradesThenAsksForTheNextCastleLevel) {
  Start(2, 150);
  bar->ConfigureButton();
  ASSERT_TRUE(Shown(bar->normalMode));
  EXPECT_FALSE(Shown(bar->needCastleMode));
  EXPECT_EQ(Text(bar->upgradeCost), "100");
  ASSERT_TRUE(bar->upgradeButton->Interactable());

  // The bar refreshes itself after the press, with no further ConfigureButton() call. 150 - 100
  // leaves 50 coins, and the factory, now level 2, needs castle level 3 while the castle stands at
  // 2.
  bar->upgradeButton->OnClick();

  EXPECT_EQ(game.GetPlayer().GetCoinInfo(), 50);
  EXPECT_EQ(game.FactoryAt({2, 0}).Level(), 2);
  EXPECT_EQ(Text(bar->levelText), "伐木场\n等级2");
  EXPECT_TRUE(Shown(bar->needCastleMode));
  EXPECT_EQ(Text(bar->castlrLevelText), "等级 3");  // and then it will cost 229
}

TEST_F(FactoryStatusBarTest, TooFewCoinsLeaveTheButtonOff) {
  // One coin short of the price. The castle condition is met, so the normal panel shows, with its
  // button disabled.
  Start(2, 99);
  bar->ConfigureButton();
  EXPECT_TRUE(Shown(bar->normalMode));
  EXPECT_FALSE(bar->upgradeButton->Interactable());
}

// The price is worked out when the hero comes; coins spent meanwhile must not buy the upgrade
// for less.
TEST_F(FactoryStatusBarTest, CoinsSpentSinceThePanelOpenedDoNotBuyTheUpgrade) {
  Start(2, 150);
  bar->ConfigureButton();
  // GetResource() takes coins away: 150 - 80 = 70, below the price of 100, while the button is
  // still set up for 150. The press has to check again.
  game.GetPlayer().GetResource(Common::ResourceType::Coin, 80);
  bar->upgradeButton->OnClick();
  EXPECT_EQ(game.GetPlayer().GetCoinInfo(), 70);
  EXPECT_EQ(game.FactoryAt({2, 0}).Level(), 1);
  EXPECT_FALSE(bar->upgradeButton->Interactable());
}

TEST_F(FactoryStatusBarTest, TheHeroAtTheBarOpensThePanelAndTintsTheRing) {
  Start(2, 150);
  Factory::FactoryController& factory = game.FactoryAt({2, 0});
  const engine::Color own = factory.contactImage->GetComponent<engine::Visual>()->color;
  game.PlaceHero(bar->Owner().Position());
  // Half a second is enough for the panel to reach full scale, and later to shrink back to
  // nothing.
  game.StepFor(0.5f);
  EXPECT_NEAR(bar->interactionPanel->LocalScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(factory.contactImage->GetComponent<engine::Visual>()->color, factory.borderColor);
  game.PlaceHero(bar->Owner().Position() + glm::vec3(0, 0, -4));
  game.StepFor(0.5f);
  EXPECT_NEAR(bar->interactionPanel->LocalScale().x, 0.0f, 1e-4f);
  EXPECT_EQ(factory.contactImage->GetComponent<engine::Visual>()->color, own);
}

TEST_F(FactoryStatusBarTest, SwitchingAllUiOffHidesTheBar) {
  Start(1, 0);
  bar->SwitchOffUI();
  EXPECT_FALSE(Shown(bar->barContainer));
  bar->Init(game.FactoryAt({2, 0}));  // an upgrade meanwhile does not bring it back
  EXPECT_FALSE(Shown(bar->barContainer));
  bar->SwitchOnUI();
  EXPECT_TRUE(Shown(bar->barContainer));
}

}  // namespace

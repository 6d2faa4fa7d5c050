#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/platform/MemoryNativeBridge.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiView.h"
#include "game/core/Hex.h"
#include "game/defence/UpgradeBar.h"
#include "game/effects/SoundManager.h"
#include "tests/game/production/ProductionTestGame.h"
#include "tests/support/CameraView.h"
#include "tests/support/NativeAdManager.h"

namespace {

using SoundManagerCode::SoundManager;
using SoundManagerCode::SoundType;

// The Java side of the ad SDK, noting with every call how the game stood at that moment.
class NotingBridge : public engine::MemoryNativeBridge {
 public:
  std::function<std::string()> state;
  std::vector<std::string>* journal = nullptr;

  bool Call(std::string_view method, std::span<const Argument> arguments) override {
    journal->push_back(std::string(method) + " " + state());
    return MemoryNativeBridge::Call(method, arguments);
  }
};

// Every bar's purchase, in the order it happens: the click sound, the coins, the building's
// upgrade (its sound), the native ad, the panel set up again.
struct Case {
  const char* button;
  glm::ivec2 hex;
  int price;      // at the building's level 1 (the castle's 2) with the shipped settings
  int nextPrice;  // -1: the castle must rise first, the panel says which level
};

class UpgradeBarPurchase : public testing::TestWithParam<Case> {
 protected:
  UpgradeBarPurchase() : game(Island()) {
    game.Start();
    game.GetPlayer().AddResource(Common::ResourceType::Coin, kCoins - Coins());
    bridge_.journal = &journal;
    bridge_.state = [this] { return Note(); };
    testsupport::BuildAdManager(game.scene, bridge_, ads_);
    SoundManager::PlaySomeSoundOnce.Subscribe<&UpgradeBarPurchase::Sound>(this);
    SoundManager::PlaySomeSoundOnceAtPosition.Subscribe<&UpgradeBarPurchase::SoundAt>(this);
  }
  ~UpgradeBarPurchase() override {
    SoundManager::PlaySomeSoundOnce.Unsubscribe<&UpgradeBarPurchase::Sound>(this);
    SoundManager::PlaySomeSoundOnceAtPosition.Unsubscribe<&UpgradeBarPurchase::SoundAt>(this);
  }

  static constexpr int kCoins = 1000;

  // Castle at level 2, a level-1 tower and a level-1 wood factory: each may be upgraded once.
  static std::vector<Environment::IslandTile> Island() {
    std::vector<Environment::IslandTile> tiles = productiontest::WoodIsland();
    tiles[0].start.SetHexLevel(2);
    tiles.push_back(
        testisland::Tile({1, -1}, Environment::HexType::Tower, Environment::HexState::Open));
    return tiles;
  }

  int Coins() { return game.GetPlayer().GetCoinInfo(); }
  int Level() { return game.Hex(GetParam().hex).ConcreteHex()->GetHexLevel(); }
  std::string Note() {
    return "coins " + std::to_string(Coins()) + " level " + std::to_string(Level());
  }
  void Sound(SoundType sound) {
    if (sound == SoundType::ButtonClick) {
      journal.push_back("click " + Note());
    }
  }
  void SoundAt(SoundType sound, glm::vec3) {
    if (sound == SoundType::Upgrade) {
      journal.push_back("upgrade " + Note());
    }
  }

  engine::UiButton& Button() {
    engine::SceneObject* object =
        game.Hex(GetParam().hex).Owner().FindInDescendants(GetParam().button);
    EXPECT_NE(object, nullptr) << GetParam().button;
    return *object->GetComponent<engine::UiButton>();
  }
  Castle::UpgradeBar& Bar() {
    engine::SceneObject* object = &Button().Owner();
    while (object->GetComponent<Castle::UpgradeBar>() == nullptr) {
      object = object->Parent();
    }
    return *object->GetComponent<Castle::UpgradeBar>();
  }

  // The ad network first: the scene's ad manager points at it until the scene is gone.
  const OrvanType::AdChannelAssets ads_ = testsupport::NativeAdOnly();
  NotingBridge bridge_;
  std::vector<std::string> journal;
  productiontest::ProductionGame game;
};

TEST_P(UpgradeBarPurchase, SoundsPaysUpgradesAsksForTheNativeAdAndOffersTheNextLevel) {
  const Case& c = GetParam();
  const int level = Level();
  Bar().ConfigureButton();
  ASSERT_TRUE(Button().Interactable());
  EXPECT_EQ(Bar().upgradeCost->Text(), std::to_string(c.price));

  Button().OnClick();
  game.Step(2);

  const std::string before = std::to_string(level);
  const std::string after = std::to_string(level + 1);
  const std::string left = std::to_string(kCoins - c.price);
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "click coins 1000 level " + before,
                         "upgrade coins " + left + " level " + before,
                         "showNativeInterstitialAd coins " + left + " level " + after,
                     }));
  EXPECT_EQ(Coins(), kCoins - c.price);
  if (c.nextPrice >= 0) {
    EXPECT_EQ(Bar().upgradeCost->Text(), std::to_string(c.nextPrice));
  } else {
    EXPECT_TRUE(Bar().needCastleMode->ActiveSelf());
    EXPECT_FALSE(Bar().normalMode->ActiveSelf());
  }
}

// The panel was set up when the hero came; coins spent since then do not buy the upgrade for
// less, and nothing is asked of the ad network.
TEST_P(UpgradeBarPurchase, CoinsSpentSinceThePanelOpenedBuyNothing) {
  const int level = Level();
  Bar().ConfigureButton();
  game.GetPlayer().GetResource(Common::ResourceType::Coin, kCoins - GetParam().price + 1);
  Button().OnClick();
  game.Step(2);
  EXPECT_EQ(Level(), level);
  EXPECT_EQ(Coins(), GetParam().price - 1);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(Button().Interactable());
}

// Walking off closes the panel and switches its button off, so the gamepad's navigation (or a
// script) cannot buy from a closed panel; walking in selects it, so the gamepad's A buys.
TEST_P(UpgradeBarPurchase, TheButtonIsSelectedWhileThePanelIsOpenAndOffWhenItCloses) {
  Castle::UpgradeBar& bar = Bar();
  auto& events = game.scene.Service<engine::UiEventSystem>();
  game.PlaceHero(bar.Owner().Position());
  game.StepFor(0.5f);
  EXPECT_TRUE(Button().Interactable());
  EXPECT_EQ(events.Selected(), &Button());
  events.Submit();
  EXPECT_EQ(Coins(), kCoins - GetParam().price);

  game.PlaceHero(bar.Owner().Position() + glm::vec3(0, 0, -6));
  game.StepFor(0.5f);
  EXPECT_FALSE(Button().Interactable());
  EXPECT_EQ(events.Selected(), nullptr);
}

// Short of coins the button is locked and looks it (another colour, a red price, a padlock);
// coins that arrive while the hero waits in the zone unlock it there and then.
TEST_P(UpgradeBarPurchase, AnOpenPanelShortOfCoinsLooksLockedAndUnlocksWhenTheCoinsArrive) {
  Castle::UpgradeBar& bar = Bar();
  auto& events = game.scene.Service<engine::UiEventSystem>();
  game.GetPlayer().GetResource(Common::ResourceType::Coin, kCoins - GetParam().price + 1);
  game.PlaceHero(bar.Owner().Position());
  game.StepFor(0.5f);
  ASSERT_TRUE(bar.IsOpen());
  const auto look = [&] {
    return std::make_tuple(
        Button().Interactable(), bar.lockMark->ActiveSelf(), bar.upgradeMark->ActiveSelf(),
        Button().Owner().GetComponent<engine::UiImage>()->GetColor(), bar.upgradeCost->GetColor());
  };
  EXPECT_EQ(look(),
            std::make_tuple(false, true, false, bar.lockedButtonColor, bar.lockedTextColor));
  EXPECT_NE(bar.lockedButtonColor, bar.buttonColor);

  game.GetPlayer().AddResource(Common::ResourceType::Coin, 1);
  game.StepFor(0.05f);
  EXPECT_EQ(look(), std::make_tuple(true, false, true, bar.buttonColor, bar.textColor));
  EXPECT_EQ(events.Selected(), &Button());
  events.Submit();
  EXPECT_EQ(Coins(), 0);

  // Coins that arrive with the hero away change nothing on the closed panel.
  game.PlaceHero(bar.Owner().Position() + glm::vec3(0, 0, -6));
  game.StepFor(0.5f);
  game.GetPlayer().AddResource(Common::ResourceType::Coin, kCoins);
  game.StepFor(0.05f);
  EXPECT_FALSE(Button().Interactable());
}

// On the open panel's button the price stands between the coin and the mark (the up arrow, or
// the padlock in its place), clear of both, with room for a four-digit price.
TEST_P(UpgradeBarPurchase, ThePriceStandsClearOfTheCoinAndTheMark) {
  Castle::UpgradeBar& bar = Bar();
  game.PlaceHero(bar.Owner().Position());
  game.StepFor(0.5f);
  ASSERT_TRUE(bar.IsOpen());
  const engine::UiView view = testsupport::CameraView(game.scene, {1920, 1080});
  const auto span = [&](const engine::SceneObject& piece) {
    engine::UiQuad quad;
    EXPECT_TRUE(engine::UiLayout::ScreenQuad(*piece.GetComponent<engine::UiRect>(), view, quad))
        << piece.Name();
    glm::vec2 x{1e9f, -1e9f};
    for (const glm::vec2& corner : quad.corner) {
      x = {std::min(x.x, corner.x), std::max(x.y, corner.x)};
    }
    return x;
  };
  const glm::vec2 cost = span(bar.upgradeCost->Owner());
  const glm::vec2 coin = span(*Button().Owner().Find("Coin"));
  for (engine::SceneObject* mark : {bar.upgradeMark.Get(), bar.lockMark.Get()}) {
    mark->SetActive(true);  // its place, shown or not
    EXPECT_LE(cost.y, span(*mark).x + 0.01f) << mark->Name();
  }
  EXPECT_GE(cost.x, coin.y - 0.01f);
  // Four digits of the price's font (a digit about 0.6 of its size) fit between them.
  EXPECT_GE(bar.upgradeCost->Owner().GetComponent<engine::UiRect>()->SizeDelta().x,
            4 * 0.6f * bar.upgradeCost->FontSize());
}

INSTANTIATE_TEST_SUITE_P(Bars, UpgradeBarPurchase,
                         testing::Values(Case{"FactoryUpgradeButton", {2, 0}, 100, -1},
                                         Case{"TurretUpgradeButton", {1, -1}, 100, -1},
                                         Case{"CastleUpgradeButton", {0, 0}, 246, 417}),
                         [](const testing::TestParamInfo<Case>& param) {
                           return std::string(param.param.button);
                         });

}  // namespace

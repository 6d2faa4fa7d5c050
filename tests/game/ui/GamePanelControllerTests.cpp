#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <span>
#include <string>

#include "engine/platform/GraphicsSettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/OffscreenIndicator.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameBaseParameters.h"
#include "game/defence/TurretController.h"
#include "game/effects/SoundManager.h"
#include "game/ui/GamePanelController.h"
#include "game/ui/JoyPanelController.h"
#include "game/world/VideoMaker.h"
#include "game/world/WorldController.h"
#include "tests/game/production/ProductionTestGame.h"
#include "tests/support/SettingsDoubles.h"
#include "tests/support/TestIsland.h"

namespace {

using Common::ResourceType;
using Environment::HexState;
using Environment::HexType;
using Environment::WorldController;
using testisland::ChannelProbe;
using testisland::TestGame;
using testisland::Tile;
using UserInterface::GamePanelController;

std::string TimeLeft(float seconds) {
  char buffer[16];
  const int n = GamePanelController::FormatTimeLeft(seconds, buffer, sizeof(buffer));
  return std::string(buffer, static_cast<size_t>(n));
}

TEST(GamePanelTimeTest, BelowAMinuteShowsSecondsOnlyAndHoursAreNotShown) {
  struct Case {
    float left;
    const char* shown;
  };
  const Case cases[] = {{59.9f, "59"}, {60.0f, "01:00"}, {75.4f, "01:15"},  {42.0f, "42"},
                        {0.0f, "00"},  {-3.0f, "00"},    {3605.0f, "00:05"}};
  for (const Case& c : cases) {
    EXPECT_EQ(TimeLeft(c.left), c.shown) << c.left;
  }
}

// A game past its tutorial on a small island, with short days so banners and timers are quick.
class GamePanelTest : public testing::Test {
 protected:
  void SetUp() override {
    Common::GameBaseParameters parameters;
    parameters.PeriodDuration = 10;
    parameters.InvasionDuration = 5;
    game.SetParameters(parameters);
    game.Start();
  }
  GamePanelController& Hud() { return *game.parts.screens.hud; }
  std::string Text(engine::Ref<engine::UiText>& text) { return text->Text(); }
  bool Shown(engine::Ref<engine::SceneObject>& object) { return object->ActiveInHierarchy(); }
  bool Click(const char* name) {
    return game.scene.Service<engine::UiEventSystem>().ClickByName(name);
  }

  TestGame game{{Tile({0, 0}, HexType::Castle, HexState::Open),
                 Tile({1, 0}, HexType::None, HexState::Available, 10)}};
};

TEST_F(GamePanelTest, TheDayBannerShowsTheDayThenGivesWayToTheBarWithTheTimeLeft) {
  ASSERT_TRUE(Hud().Visible());
  EXPECT_TRUE(Shown(Hud().infoContainer));
  EXPECT_EQ(Text(Hud().infoText), "第 1 天");
  EXPECT_EQ(Hud().background->GetColor(), (engine::Color{0, 1, 0, 1}));
  EXPECT_FALSE(Shown(Hud().sliderContainer));

  game.Step(20);  // 2 s: past the 1.5 s banner
  EXPECT_FALSE(Shown(Hud().infoContainer));
  EXPECT_TRUE(Shown(Hud().sliderContainer));
  EXPECT_EQ(Hud().sliderImage->GetColor(), (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(Text(Hud().progressText), "被入侵- 08");
  EXPECT_NEAR(Hud().slider->Value(), 0.2f, 0.02f);
}

TEST_F(GamePanelTest, TheInvasionBannerAndItsTimerFollowThePeriod) {
  game.Step(101);  // the 10 s period is over
  ASSERT_TRUE(game.World().InvasionRunning());
  EXPECT_EQ(Text(Hud().infoText), "入侵");
  EXPECT_EQ(Hud().background->GetColor(), (engine::Color{1, 0, 0, 1}));
  game.Step(20);
  EXPECT_FALSE(Shown(Hud().infoContainer));
  EXPECT_EQ(Text(Hud().progressText).rfind("获胜- 0", 0), 0u) << Text(Hud().progressText);
  EXPECT_EQ(Hud().sliderImage->GetColor(), (engine::Color{1, 0, 0, 1}));
}

// The banner says the day for 1.5 s; the badge says it through the whole day and the invasion,
// and moves on with the day count.
TEST_F(GamePanelTest, TheDayBadgeShowsTheDayAllDayAndThroughTheInvasion) {
  ASSERT_TRUE(Hud().dayText);
  for (int frames : {0, 20, 101, 20}) {
    game.Step(frames);
    EXPECT_TRUE(Hud().dayText->Owner().ActiveInHierarchy()) << frames;
    EXPECT_EQ(Text(Hud().dayText), "第 1 天") << frames;
  }
  game.Step(40);  // the 5 s invasion is over: day 2
  ASSERT_EQ(game.GetPlayer().SurvivalDays(), 2);
  EXPECT_EQ(Text(Hud().dayText), "第 2 天");
  EXPECT_TRUE(Hud().dayText->Owner().ActiveInHierarchy());
}

TEST_F(GamePanelTest, TheResourceOfTheDayBadgeFollowsTheContainer) {
  game.parts.session->Dependencies().SetResourceOfTheDay(ResourceType::Stone);
  Common::GameManager::StartPeriodAction.Raise();
  EXPECT_TRUE(Shown(Hud().resourceDayContainer));
  Common::GameManager::StartInvasionAction.Raise();
  EXPECT_FALSE(Shown(Hud().resourceDayContainer));
  game.parts.session->Dependencies().SetResourceOfTheDay(ResourceType::None);
  Common::GameManager::StartPeriodAction.Raise();
  EXPECT_FALSE(Shown(Hud().resourceDayContainer));
}

TEST_F(GamePanelTest, TheReloadGaugeFillsWithTapsDecaysAndReloadsTheTowersWhenFull) {
  ChannelProbe<> reloaded{GamePanelController::ReloadTurretAction};
  Tower::TurretController::NeedReloadTurret.Raise();
  ASSERT_TRUE(Shown(Hud().reloadContainer));
  Hud().ReloadTap();
  Hud().ReloadTap();  // during the first tap's fill: ignored
  EXPECT_FLOAT_EQ(Hud().Reload(), 0.1f);
  Tower::TurretController::NeedReloadTurret.Raise();  // shown already: not reset
  EXPECT_FLOAT_EQ(Hud().Reload(), 0.1f);
  game.Step(6);  // the decay takes 0.1 every 0.5 s
  EXPECT_FLOAT_EQ(Hud().Reload(), 0.0f);
  for (int tap = 0; tap < 20 && reloaded.Count() == 0; ++tap) {
    EXPECT_TRUE(Click("ReloadButton"));
    game.Step(1);
  }
  EXPECT_EQ(reloaded.Count(), 1u);
  EXPECT_FALSE(Shown(Hud().reloadContainer));

  Tower::TurretController::NeedReloadTurret.Raise();
  Common::GameManager::StartInvasionAction.Raise();
  EXPECT_TRUE(Shown(Hud().reloadContainer));  // an invasion leaves it
  Common::GameManager::StartPeriodAction.Raise();
  EXPECT_FALSE(Shown(Hud().reloadContainer));  // a day start hides it
}

TEST_F(GamePanelTest, WithoutAnAdChannelTheCoinButtonGivesAThousandCoinsAtOnce) {
  const int before = game.GetPlayer().HaveResources(ResourceType::Coin);
  game.Step(1);  // the UI is laid out against a view once a frame has run
  EXPECT_TRUE(Click("CoinButton"));
  EXPECT_EQ(game.GetPlayer().HaveResources(ResourceType::Coin), before + 1000);
}

TEST_F(GamePanelTest, TheSettingsTogglesAreStoredInTheSaveAndMusicRestartsWhenTurnedOn) {
  struct Melody {
    Melody() {
      SoundManagerCode::SoundManager::PlaySomeSoundContinuous.Subscribe<&Melody::On>(this);
    }
    ~Melody() {
      SoundManagerCode::SoundManager::PlaySomeSoundContinuous.Unsubscribe<&Melody::On>(this);
    }
    void On(SoundManagerCode::SoundType type, const SoundManagerCode::SoundManager::KeepPlaying&) {
      requests += type == SoundManagerCode::SoundType::MainMelody;
    }
    int requests = 0;
  } melody;
  EXPECT_FALSE(Shown(Hud().settingsPanel));
  ASSERT_TRUE(Click("SettingsButton"));
  EXPECT_TRUE(Shown(Hud().settingsPanel));
  game.Step(4);  // the window scales in over 0.3 s
  EXPECT_TRUE(Hud().musicTogle->IsOn());

  ASSERT_TRUE(Click("MusicToggle"));
  EXPECT_FALSE(game.GetPlayer().IsMusicOn());
  EXPECT_EQ(melody.requests, 0);
  ASSERT_TRUE(Click("MusicToggle"));
  EXPECT_TRUE(game.GetPlayer().IsMusicOn());
  EXPECT_EQ(melody.requests, 1);
  ASSERT_TRUE(Click("VibrationToggle"));
  ASSERT_TRUE(Click("SoundToggle"));
  EXPECT_FALSE(game.GetPlayer().IsVibrationOn());
  EXPECT_FALSE(game.GetPlayer().IsSoundOn());

  ASSERT_TRUE(Click("CloseSettingsButton"));
  game.Step(4);  // the window scales away over 0.3 s
  EXPECT_FALSE(Shown(Hud().settingsPanel));
}

TEST_F(GamePanelTest, TheVideoSwitchesHideAndShowTheHudAndALevelStartKeepsItHidden) {
  Environment::VideoMaker::SwitchOffAllUIAction.Raise();
  EXPECT_FALSE(Hud().Visible());
  Hud().Show();
  EXPECT_FALSE(Hud().Visible());
  Environment::VideoMaker::SwitchOnAllUIAction.Raise();
  EXPECT_TRUE(Hud().Visible());
}

TEST_F(GamePanelTest, TheJoystickShowsAndHidesWithTheHud) {
  engine::SceneObject* stick = game.parts.session->Dependencies().Joystick();
  ASSERT_NE(stick, nullptr);
  EXPECT_TRUE(stick->ActiveSelf());
  Hud().Hide();
  EXPECT_FALSE(stick->ActiveSelf());
  Hud().Show();
  EXPECT_TRUE(stick->ActiveSelf());
}

// The off-screen indicator: made ready once when the HUD is created, hidden while the day banner
// shows and in the tutorial, shown for the rest of the day and left on when an invasion begins.
// A wood factory far east and a market far west of the castle lie off the screen; each gets a
// marker with its icon, pointing its way, until an invasion closes them.
class GamePanelIndicatorTest : public testing::Test {
 protected:
  void SetUp() override {
    Common::GameBaseParameters parameters = game.assets.game.GameBaseParameters();
    parameters.PeriodDuration = 10;
    parameters.InvasionDuration = 5;
    game.assets.game = Common::GameStorage(parameters, game.assets.game.BuildingSettingsList());
    game.Start();
  }
  GamePanelController& Hud() { return *game.parts.screens.hud; }
  engine::OffscreenIndicator& Indicator() { return *Hud().indicator; }
  bool IndicatorShown() { return Indicator().Owner().ActiveInHierarchy(); }
  // The markers showing, by their icon, with the way their arrows point (degrees from the right).
  std::map<std::string, float> Markers() {
    std::map<std::string, float> shown;
    engine::SceneObject& root = Indicator().Owner();
    for (size_t i = 0; i < root.ChildCount(); ++i) {
      engine::SceneObject& marker = root.Child(i);
      if (marker.ActiveInHierarchy()) {
        const float turn = marker.Find("Arrow")->GetComponent<engine::UiRect>()->Rotation();
        shown[marker.Find("Icon")->GetComponent<engine::UiImage>()->Icon()] = turn + 90;
      }
    }
    return shown;
  }
  std::string Icon(ResourceType kind) {
    return std::string(game.assets.resources.GetResourceSprite(kind));
  }

  productiontest::ProductionGame game{{Tile({0, 0}, HexType::Castle, HexState::Open),
                                       productiontest::FactoryTile({7, 0}, ResourceType::Wood),
                                       Tile({-7, 1}, HexType::Market, HexState::Open)}};
};

TEST_F(GamePanelIndicatorTest, ShownAfterTheDayBannerWithAMarkerPerBuildingOffTheScreen) {
  ASSERT_TRUE(Hud().Visible());
  EXPECT_TRUE(Indicator().IsInitialised());
  EXPECT_EQ(Indicator().MarkerCount(), Indicator().look.markers);
  EXPECT_FALSE(IndicatorShown());  // the day banner shows

  game.StepFor(2);
  ASSERT_TRUE(IndicatorShown());
  const std::map<std::string, float> markers = Markers();
  ASSERT_EQ(markers.size(), 2u) << testing::PrintToString(markers);
  ASSERT_EQ(markers.count(Icon(ResourceType::Wood)), 1u);
  // East to the right, west to the left (the hero waits a little south of the castle's row).
  EXPECT_LT(std::abs(markers.at(Icon(ResourceType::Wood))), 20);
  ASSERT_EQ(markers.count(Icon(ResourceType::Coin)), 1u);
  EXPECT_GT(std::abs(markers.at(Icon(ResourceType::Coin))), 160);

  game.StepFor(10);  // the invasion begins: the HUD leaves the indicator, the buildings close
  ASSERT_TRUE(game.World().InvasionRunning());
  EXPECT_TRUE(IndicatorShown());
  EXPECT_TRUE(Markers().empty());

  game.StepFor(7);  // the next day: hidden under the banner, then back with both markers
  ASSERT_TRUE(game.World().PeriodRunning());
  game.StepFor(2);
  EXPECT_TRUE(IndicatorShown());
  EXPECT_EQ(Markers().size(), 2u);
  EXPECT_EQ(Indicator().MarkerCount(), Indicator().look.markers);  // made once, reused
}

TEST_F(GamePanelIndicatorTest, HiddenInTheTutorialAndWithTheHud) {
  game.StepFor(2);
  ASSERT_TRUE(IndicatorShown());
  Common::GameManager::StartTutorialAction.Raise();
  EXPECT_FALSE(IndicatorShown());
  Common::GameManager::StartPeriodAction.Raise();
  game.StepFor(2);
  ASSERT_TRUE(IndicatorShown());
  Hud().Hide();
  EXPECT_FALSE(IndicatorShown());
  EXPECT_TRUE(Indicator().Owner().ActiveSelf());  // the HUD's container hides it
}

// The scene's resolution in the settings window: where the platform offers it, one button per
// share, which a click, a touch or the keyboard's and gamepad's selection and submit choose; the
// chosen one wears the button colour. Where it does not (headless), the window has no such row.
class SceneScaleSettingTest : public testing::Test {
 protected:
  using Graphics = testsupport::SceneShares;

  void SetUp() override {
    game.services.graphics = &graphics;
    game.Start();
    ASSERT_TRUE(Events().ClickByName("SettingsButton"));
    game.Step(4);  // the window scales in over 0.3 s
  }
  engine::UiEventSystem& Events() { return game.scene.Service<engine::UiEventSystem>(); }
  GamePanelController& Hud() { return *game.parts.screens.hud; }
  // The shares whose buttons wear the chosen colour.
  std::vector<float> Chosen() {
    std::vector<float> chosen;
    for (size_t i = 0; i < Hud().sceneScaleButtons.size(); ++i) {
      const auto* image = Hud().sceneScaleButtons[i]->Owner().GetComponent<engine::UiImage>();
      if (image->GetColor() == Hud().sceneScaleOnColor) {
        chosen.push_back(graphics.shares[i]);
      }
    }
    return chosen;
  }

  Graphics graphics;
  TestGame game{{Tile({0, 0}, HexType::Castle, HexState::Open)}};
};

TEST_F(SceneScaleSettingTest, AClickOrATouchChoosesAShareAndTheWindowShowsWhatIsSet) {
  ASSERT_EQ(Hud().sceneScaleButtons.size(), 3u);
  EXPECT_EQ(Chosen(), std::vector<float>{1.0f});
  ASSERT_TRUE(Events().ClickByName("SceneScale75", 0));  // the mouse
  EXPECT_EQ(graphics.share, 0.75f);
  EXPECT_EQ(Chosen(), std::vector<float>{0.75f});
  ASSERT_TRUE(Events().ClickByName("SceneScale50", 3));  // a finger
  EXPECT_EQ(graphics.share, 0.5f);
  EXPECT_EQ(Chosen(), std::vector<float>{0.5f});

  graphics.share = 0.75f;  // changed elsewhere (F6) with the window open: shown next frame
  game.Step(1);
  EXPECT_EQ(Chosen(), std::vector<float>{0.75f});
  ASSERT_TRUE(Events().ClickByName("CloseSettingsButton"));
  game.Step(4);
  graphics.share = 1;  // and with it closed
  ASSERT_TRUE(Events().ClickByName("SettingsButton"));
  EXPECT_EQ(Chosen(), std::vector<float>{1.0f});
}

TEST_F(SceneScaleSettingTest, TheKeyboardAndGamepadSelectionReachesTheButtons) {
  Events().Select(Hud().sceneScaleButtons[0].Get());
  Events().Navigate({1, 0});  // Tab or the d-pad to the right: the next share
  ASSERT_EQ(Events().Selected(), Hud().sceneScaleButtons[1].Get());
  Events().Submit();  // Enter, Space or A
  EXPECT_EQ(graphics.share, 0.75f);
  EXPECT_EQ(Chosen(), std::vector<float>{0.75f});
}

TEST_F(GamePanelTest, WithoutPictureSettingsTheWindowHasNoSceneResolutionRow) {
  EXPECT_TRUE(Hud().sceneScaleButtons.empty());
  EXPECT_EQ(Hud().graphicsSettings, nullptr);
  EXPECT_EQ(Hud().settingsContainer->FindInDescendants("SceneScaleRow"), nullptr);
  EXPECT_EQ(Hud().settingsContainer->GetComponent<engine::UiRect>()->SizeDelta().y, 660);
}

}  // namespace

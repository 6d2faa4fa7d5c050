#include <gtest/gtest.h>

#include <functional>

#include "engine/core/LogCapture.h"
#include "engine/platform/MemoryNativeBridge.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "game/ads/AdManager.h"
#include "game/ads/OrvanAdSettings.h"
#include "game/ads/OrvanBridge.h"
#include "game/ads/OrvanDesktopSdk.h"
#include "game/ads/OrvanTools.h"
#include "game/session/AdsBuilder.h"
#include "game/session/GameAssets.h"
#include "tests/support/StepScene.h"

namespace {

using OrvanAdManager::AdManager;
using OrvanType::Channel;
using OrvanType::InitAdType;
using OrvanType::ShowAdType;

constexpr float kFrame = 0.1f;

// A channel with a rewarded video on slot 3 ("video"), a pausing native interstitial on slot 2
// ("nat"), a banner on slot 0 and a native banner on slot 1, as the shipped one has them.
Common::GameAssets TestAssets() {
  Common::GameAssets assets;
  OrvanType::AdChannelAssets channel;
  channel.channel = Channel::OPPO;
  channel.adParam.push_back({Channel::OPPO, InitAdType::initRewardVideo, "", 3, -1, "", "video-1"});
  channel.adParam.push_back(
      {Channel::OPPO, InitAdType::initNativeInterstitialAd, "", 2, -1, "2", "native-2"});
  channel.adParam.push_back({Channel::OPPO, InitAdType::initBanner, "", 0, -1, "", "banner-0"});
  channel.adParam.push_back(
      {Channel::OPPO, InitAdType::initNativeBanner, "", 1, -1, "1", "native-banner-1"});
  OrvanType::OrvanShowAD video;
  video.key = "video";
  video.showAdType = ShowAdType::showRewardVideo;
  video.param = 3;
  OrvanType::OrvanShowAD nat;
  nat.key = "nat";
  nat.showAdType = ShowAdType::showNativeInterstitialAd;
  nat.param = 2;
  nat.isPause = true;
  channel.showAdList = {video, nat};
  assets.ads.push_back(channel);
  return assets;
}

class AdsBuilderTest : public testing::Test {
 protected:
  void Build(const engine::PlatformServices& services = {}) {
    settings.channel = Channel::OPPO;
    settings.standIn.videoSeconds = 5;
    parts = Common::AdsBuilder::Build(scene, assets, settings, services, "Game");
    scene.Step(kFrame);
  }

  engine::LogCapture log;
  engine::Scene scene;
  Common::GameAssets assets = TestAssets();
  OrvanType::OrvanAdSettings settings;
  Common::AdsBuilder::Parts parts;
};

TEST_F(AdsBuilderTest, TheManagerIsTunedByTheSettings) {
  settings.isRefresh = false;
  settings.setBannerIntervalTime = 45;
  settings.isLog = false;
  settings.pauseTimeout = 12;
  Build();
  ASSERT_NE(parts.manager, nullptr);
  EXPECT_EQ(parts.manager->channel, Channel::OPPO);
  EXPECT_FALSE(parts.manager->isRefresh);
  EXPECT_FLOAT_EQ(parts.manager->setBannerIntervalTime, 45);
  EXPECT_FALSE(parts.manager->isLog);
  EXPECT_FLOAT_EQ(parts.manager->pauseTimeout, 12);
}

TEST_F(AdsBuilderTest, RewardedVideoOnTheStandInGrantsOnlyWhenWatchedToTheEnd) {
  Build();
  ASSERT_NE(parts.standIn, nullptr);
  ASSERT_EQ(AdManager::Instance(), parts.manager);
  int coins = 0;
  AdManager::Request("video", [&] { coins += 1000; });
  scene.Step(kFrame);
  EXPECT_EQ(parts.standIn->FullScreenType(), "40");
  testsupport::StepFor(scene, 2, kFrame);
  // 2 of the 5 seconds are gone. The tolerance is just over one step of 0.1.
  EXPECT_NEAR(parts.standIn->VideoLeft(), 3, 0.11f);
  parts.standIn->CloseButton()->OnClick();  // closed early
  // 6 seconds is longer than the whole video, so a countdown that went on after closing would have
  // paid by now.
  testsupport::StepFor(scene, 6, kFrame);
  EXPECT_EQ(coins, 0);

  AdManager::Request("video", [&] { coins += 1000; });
  // Just past the 5 seconds, with the ad still open: the reward does not wait for the close
  // button.
  testsupport::StepFor(scene, 5.2f, kFrame);
  EXPECT_EQ(coins, 1000);  // earned at the end of the countdown
  // Closing after the reward must not pay a second time.
  parts.standIn->CloseButton()->OnClick();
  testsupport::StepFor(scene, 1, kFrame);
  EXPECT_EQ(coins, 1000);
  EXPECT_TRUE(parts.standIn->FullScreenType().empty());
}

TEST_F(AdsBuilderTest, PausingInterstitialFreezesTheGameUntilThePlayerClosesIt) {
  Build();
  bool closed = false;
  AdManager::Request("nat", [&] { closed = true; });
  scene.Step(kFrame);
  EXPECT_EQ(parts.standIn->FullScreenType(), "61");
  EXPECT_EQ(scene.GetTime().TimeScale(), 0);
  scene.Service<engine::BackKey>().Press();  // the back key leaves the ad
  // The ad has to close although the time scale is 0 at this point.
  testsupport::StepFor(scene, 0.3f, kFrame);
  EXPECT_TRUE(closed);
  EXPECT_EQ(scene.GetTime().TimeScale(), 1);
  // The ad used up the key press, so it did not also open the quit question.
  EXPECT_FALSE(parts.standIn->QuitAsked());
}

TEST_F(AdsBuilderTest, BackKeyAsksBeforeQuitting) {
  int quits = 0;
  engine::PlatformServices services;
  // Set before Build, because the services are handed over there.
  services.quit = [&] { ++quits; };
  Build(services);
  scene.Service<engine::BackKey>().Press();
  scene.Step(kFrame);
  // The key press alone only opens the question; quitting takes the button.
  ASSERT_TRUE(parts.standIn->QuitAsked());
  parts.standIn->StayButton()->OnClick();
  EXPECT_FALSE(parts.standIn->QuitAsked());
  scene.Service<engine::BackKey>().Press();
  scene.Step(kFrame);
  parts.standIn->QuitButton()->OnClick();
  // One call in total, so neither the key presses nor the stay button caused a quit.
  EXPECT_EQ(quits, 1);
}

TEST_F(AdsBuilderTest, PlatformBridgeIsUsedAndNoStandInIsMade) {
  engine::MemoryNativeBridge native;
  engine::PlatformServices services;
  services.nativeBridge = &native;
  Build(services);
  EXPECT_EQ(parts.standIn, nullptr);
  EXPECT_EQ(scene.FindComponent<OrvanAdManager::OrvanDesktopSdk>(), nullptr);
  EXPECT_EQ(
      native.Calls(),
      (std::vector<std::string>{
          "initRewardVideo(video-1,,3,-1)", "initNativeInterstitialAd(NativeStyle2_native-2,,2,-1)",
          "initBanner(banner-0,,0,-1)", "initNativeBanner(NativeBanner1_native-banner-1,,1,-1)"}));
}

TEST_F(AdsBuilderTest, StandInFailsShowsOfUnitsItNeverHadAndNothingWaitsForEver) {
  Build();
  int coins = 0;
  // Affects one show only, so it is called again before the second request.
  parts.standIn->FailNextShow();
  AdManager::Request("video", [&] { coins += 1000; });
  testsupport::StepFor(scene, 1, kFrame);
  EXPECT_TRUE(parts.standIn->FullScreenType().empty());
  // A failed video grants nothing, while the failed interstitial below does run its callback.
  EXPECT_EQ(coins, 0);
  bool closed = false;
  parts.standIn->FailNextShow();
  AdManager::Request("nat", [&] { closed = true; });
  testsupport::StepFor(scene, 0.3f, kFrame);
  EXPECT_TRUE(closed);  // a failed interstitial counts as closed
  // The failed show must not leave the game paused.
  EXPECT_EQ(scene.GetTime().TimeScale(), 1);
}

// The banner and the native banner share the one banner place at the bottom: the newest shown is
// the one on screen, the other comes back when it closes, by the SDK's call or by its cross.
TEST_F(AdsBuilderTest, TheBottomBannerPlaceShowsOneBannerAtATime) {
  Build();
  OrvanAdManager::OrvanDesktopSdk& sdk = *parts.standIn;
  OrvanAdManager::OrvanBridge& bridge = *parts.bridge;
  struct Step {
    const char* what;
    std::function<void()> act;
    bool banner;
    bool nativeBanner;
  };
  const Step steps[] = {
      {"banner", [&] { bridge.ShowBanner(0); }, true, false},
      {"native banner over it", [&] { bridge.ShowNativeBanner(1); }, false, true},
      {"native banner closed by the SDK", [&] { bridge.CloseNativeBanner(1); }, true, false},
      {"native banner again", [&] { bridge.ShowNativeBanner(1); }, false, true},
      {"banner refreshed", [&] { bridge.ShowBanner(0); }, true, false},
      {"banner closed", [&] { bridge.CloseBanner(0); }, false, true},
      {"native banner's cross",
       [&] { sdk.GetScene().Service<engine::UiEventSystem>().ClickByName("Close"); }, false, false},
  };
  for (const Step& step : steps) {
    step.act();
    scene.Step(kFrame);
    EXPECT_EQ(sdk.Showing("Banner"), step.banner) << step.what;
    EXPECT_EQ(sdk.Showing("NativeBanner"), step.nativeBanner) << step.what;
  }
}

// The publisher's privacy and age panels are read whole: the banners draw under them, the
// full-screen ads and the quit dialog over them.
TEST_F(AdsBuilderTest, BannersDrawUnderThePublishersPanelsAndFullScreenAdsOver) {
  Build();
  const auto* strips = scene.Find(OrvanAdManager::OrvanDesktopSdk::kStripsName);
  ASSERT_NE(strips, nullptr);
  ASSERT_NE(parts.tools, nullptr);
  const int tools = parts.tools->Owner().GetComponent<engine::UiCanvas>()->SortOrder();
  EXPECT_LT(strips->GetComponent<engine::UiCanvas>()->SortOrder(), tools);
  EXPECT_GT(parts.standIn->Owner().GetComponent<engine::UiCanvas>()->SortOrder(), tools);
}

// A pausing ad the SDK never reports closed is taken as closed after the watchdog's time, and
// what the stand-in shows for it goes too: the game does not run on under a placeholder.
TEST_F(AdsBuilderTest, TheWatchdogAlsoClosesTheSilentAdOnTheScreen) {
  settings.pauseTimeout = 1;
  Build();
  bool closed = false;
  AdManager::Request("nat", [&] { closed = true; });
  scene.Step(kFrame);
  ASSERT_EQ(parts.standIn->FullScreenType(), "61");
  testsupport::StepFor(scene, 1.2f, kFrame);
  EXPECT_TRUE(closed);
  EXPECT_EQ(scene.GetTime().TimeScale(), 1);
  EXPECT_TRUE(parts.standIn->FullScreenType().empty());
  EXPECT_FALSE(parts.standIn->Showing("FullScreen"));
}

// The ad layer's one log switch covers the manager's "orvan:::" lines and the bridge's own
// warnings: off for players, on for developers.
TEST_F(AdsBuilderTest, TheLogSwitchCoversTheManagerAndTheBridge) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "isLog on" : "isLog off");
    engine::Scene game;
    log.Clear();
    settings.channel = Channel::OPPO;
    settings.isLog = on;
    const Common::AdsBuilder::Parts made =
        Common::AdsBuilder::Build(game, assets, settings, {}, "Game");
    game.Step(kFrame);
    made.bridge->Deliver({OrvanAdManager::OrvanBridge::kObjectName, "onAdClose", "not json"});
    EXPECT_EQ(log.Contains("orvan:::current channel:OPPO"), on);
    EXPECT_EQ(log.Contains("ad report onAdClose dropped"), on);
  }
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/platform/MemoryNativeBridge.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BackKey.h"
#include "engine/ui/UiButton.h"
#include "game/ads/AdManager.h"
#include "game/ads/OrvanAdSettings.h"
#include "game/ads/OrvanBridge.h"
#include "game/ads/OrvanDesktopSdk.h"
#include "game/session/AdsBuilder.h"
#include "game/session/GameAssets.h"
#include "tests/support/StepScene.h"

namespace {

using OrvanAdManager::AdManager;
using OrvanType::Channel;
using OrvanType::InitAdType;
using OrvanType::ShowAdType;

constexpr float kFrame = 0.1f;

// A channel with a rewarded video on slot 3 ("video") and a pausing native interstitial on slot
// 2 ("nat"), as the shipped one has them.
Common::GameAssets TestAssets() {
  Common::GameAssets assets;
  OrvanType::AdChannelAssets channel;
  channel.channel = Channel::OPPO;
  channel.adParam.push_back({Channel::OPPO, InitAdType::initRewardVideo, "", 3, -1, "", "video-1"});
  channel.adParam.push_back(
      {Channel::OPPO, InitAdType::initNativeInterstitialAd, "", 2, -1, "2", "native-2"});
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
  EXPECT_NEAR(parts.standIn->VideoLeft(), 3, 0.11f);
  parts.standIn->CloseButton()->OnClick();  // closed early
  testsupport::StepFor(scene, 6, kFrame);
  EXPECT_EQ(coins, 0);

  AdManager::Request("video", [&] { coins += 1000; });
  testsupport::StepFor(scene, 5.2f, kFrame);
  EXPECT_EQ(coins, 1000);  // earned at the end of the countdown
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
  testsupport::StepFor(scene, 0.3f, kFrame);
  EXPECT_TRUE(closed);
  EXPECT_EQ(scene.GetTime().TimeScale(), 1);
  EXPECT_FALSE(parts.standIn->QuitAsked());
}

TEST_F(AdsBuilderTest, BackKeyAsksBeforeQuitting) {
  int quits = 0;
  engine::PlatformServices services;
  services.quit = [&] { ++quits; };
  Build(services);
  scene.Service<engine::BackKey>().Press();
  scene.Step(kFrame);
  ASSERT_TRUE(parts.standIn->QuitAsked());
  parts.standIn->StayButton()->OnClick();
  EXPECT_FALSE(parts.standIn->QuitAsked());
  scene.Service<engine::BackKey>().Press();
  scene.Step(kFrame);
  parts.standIn->QuitButton()->OnClick();
  EXPECT_EQ(quits, 1);
}

TEST_F(AdsBuilderTest, PlatformBridgeIsUsedAndNoStandInIsMade) {
  engine::MemoryNativeBridge native;
  engine::PlatformServices services;
  services.nativeBridge = &native;
  Build(services);
  EXPECT_EQ(parts.standIn, nullptr);
  EXPECT_EQ(scene.FindComponent<OrvanAdManager::OrvanDesktopSdk>(), nullptr);
  EXPECT_EQ(native.Calls(),
            (std::vector<std::string>{"initRewardVideo(video-1,,3,-1)",
                                      "initNativeInterstitialAd(NativeStyle2_native-2,,2,-1)"}));
}

TEST_F(AdsBuilderTest, StandInFailsShowsOfUnitsItNeverHadAndNothingWaitsForEver) {
  Build();
  int coins = 0;
  parts.standIn->FailNextShow();
  AdManager::Request("video", [&] { coins += 1000; });
  testsupport::StepFor(scene, 1, kFrame);
  EXPECT_TRUE(parts.standIn->FullScreenType().empty());
  EXPECT_EQ(coins, 0);
  bool closed = false;
  parts.standIn->FailNextShow();
  AdManager::Request("nat", [&] { closed = true; });
  testsupport::StepFor(scene, 0.3f, kFrame);
  EXPECT_TRUE(closed);  // a failed interstitial counts as closed
  EXPECT_EQ(scene.GetTime().TimeScale(), 1);
}

}  // namespace

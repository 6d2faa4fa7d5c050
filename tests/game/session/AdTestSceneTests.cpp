#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/platform/MemoryNativeBridge.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ads/AdManager.h"
#include "game/ads/OrvanAdSettings.h"
#include "game/ads/OrvanDesktopSdk.h"
#include "game/ads/OrvanTestAds.h"
#include "game/ads/OrvanTestStatus.h"
#include "game/ads/OrvanTools.h"
#include "game/session/AdTestScene.h"
#include "game/session/GameAssets.h"

namespace {

using OrvanType::ShowAdType;

// The slot goes into param, the field that links a request to an ad unit: "video" with 3 below
// matches the unit added on slot 3.
OrvanType::OrvanShowAD Record(const char* key, ShowAdType type, int slot, bool pause = false) {
  OrvanType::OrvanShowAD record;
  record.key = key;
  record.showAdType = type;
  record.param = slot;
  record.isPause = pause;
  return record;
}

class AdTestSceneTest : public testing::Test {
 protected:
  void Build(engine::NativeBridge* native) {
    OrvanType::AdChannelAssets ads;
    ads.channel = OrvanType::Channel::OPPO;
    ads.adParam.push_back({OrvanType::Channel::OPPO, OrvanType::InitAdType::initRewardVideo, "", 3,
                           -1, "", "video-1"});
    ads.showAdList = {Record("ban", ShowAdType::showBanner, 0),
                      Record("nat", ShowAdType::showNativeInterstitialAd, 2, true),
                      Record("video", ShowAdType::showRewardVideo, 3)};
    assets.ads.push_back(ads);
    settings.channel = OrvanType::Channel::OPPO;
    settings.standIn.videoSeconds = 2;
    services.nativeBridge = native;
    parts = Common::AdTestScene::Build(scene, assets, settings, services);
    scene.Step(0.1f);
  }

  void Click(const std::string& path) {
    engine::SceneObject* element = scene.Find("OrvanTestAds")->Find(path);
    // A fatal assertion in a helper leaves the helper, not the test, so a wrong path is reported
    // and the button lookup below is skipped.
    ASSERT_NE(element, nullptr) << path;
    element->GetComponent<engine::UiButton>()->OnClick();
    scene.Step(0.1f);
  }

  engine::LogCapture log;
  engine::Scene scene;
  Common::GameAssets assets;
  OrvanType::OrvanAdSettings settings;
  engine::PlatformServices services;
  Common::AdTestScene::Parts parts;
};

TEST_F(AdTestSceneTest, ClosingThePlaceholderInterstitialEndsThePauseAsARealCloseWould) {
  engine::MemoryNativeBridge native;
  Build(&native);
  // Half speed rather than 1, so the last check shows the earlier time scale coming back and not a
  // fixed value.
  scene.GetTime().SetTimeScale(0.5f);
  Click("Request.nat");
  EXPECT_EQ(scene.GetTime().TimeScale(), 0);
  Click("NativeInterstitialShow");
  EXPECT_TRUE(parts.harness->nativeInterstitial->ActiveSelf());
  EXPECT_EQ(parts.harness->nowNativeInterstitialParam, 2);
  EXPECT_FALSE(parts.harness->nativeInterstitial->Find("Panel")
                   ->GetComponent<engine::UiImage>()
                   ->Icon()
                   .empty());
  Click("NativeInterstitial/Close");
  EXPECT_FALSE(parts.harness->nativeInterstitial->ActiveSelf());
  EXPECT_FLOAT_EQ(scene.GetTime().TimeScale(), 0.5f);
}

TEST_F(AdTestSceneTest, EveryButtonDoesItsPart) {
  engine::MemoryNativeBridge native;
  Build(&native);
  // Drops the calls recorded while the scene was built; TakeCalls hands over the list and empties
  // it.
  native.TakeCalls();
  Click("BannerOn");
  Click("BannerOff");
  EXPECT_EQ(native.TakeCalls(), (std::vector<std::string>{"showBanner(0)", "closeBanner(0)"}));
  Click("NativeBannerShow");
  Click("NativePatchShow");
  EXPECT_TRUE(parts.harness->nativeBanner->ActiveSelf());
  EXPECT_TRUE(parts.harness->nativePatch->ActiveSelf());
  Click("NativeBannerClose");
  Click("NativePatchClose");
  EXPECT_FALSE(parts.harness->nativeBanner->ActiveSelf());
  EXPECT_FALSE(parts.harness->nativePatch->ActiveSelf());
  Click("PlayVideo");
  EXPECT_TRUE(log.Contains("播放"));
  Click("Privacy");
  Click("Age");
  EXPECT_NE(parts.ads.tools->PrivacyPolicyObj(), nullptr);
  EXPECT_NE(parts.ads.tools->AgeAppropriateTipsObj(), nullptr);
  Click("BackKey");  // the panels on top close first, the one opened last first
  EXPECT_FALSE(parts.ads.tools->AgeAppropriateTipsObj()->ActiveSelf());
  EXPECT_TRUE(parts.ads.tools->PrivacyPolicyObj()->ActiveSelf());
  Click("BackKey");
  EXPECT_FALSE(parts.ads.tools->PrivacyPolicyObj()->ActiveSelf());
  // Nothing since the banner calls reached the bridge: the placeholders, the panels and the first
  // two back presses stayed inside the scene.
  EXPECT_TRUE(native.TakeCalls().empty());
  Click("BackKey");  // nothing left on top: the back key goes to the SDK
  scene.Step(0.1f);
  EXPECT_EQ(native.TakeCalls(), std::vector<std::string>{"onQuitGame()"});
}

TEST_F(AdTestSceneTest, VideoOnTheStandInCountsItsCoinsInTheStatus) {
  Build(nullptr);
  ASSERT_NE(parts.ads.standIn, nullptr);
  Click("Request.video");
  EXPECT_EQ(parts.ads.standIn->FullScreenType(), "40");
  // 25 steps of 0.1 are 2.5 seconds, past the 2-second video set in Build.
  for (int i = 0; i < 25; ++i) {
    scene.Step(0.1f);
  }
  EXPECT_EQ(parts.status->rewards, Common::AdTestScene::kVideoCoins);
  EXPECT_NE(parts.status->text->Text().find("奖励金币 1000"), std::string::npos);
}

}  // namespace

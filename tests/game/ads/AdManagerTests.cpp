/*
 * Drives the ad manager and its bridge in a small scene and checks what comes out at the far end:
 * the calls recorded on the Java side, the log and the time scale. A request goes in through
 * ShowAD and is shown in the following frame; the SDK's answer comes back as a JSON report, which
 * a further frame hands to the waiting completion. The fixture's Build has to run before a test
 * makes its requests. Expected moments come from counting frames, including the one that Ask and
 * Send each run themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/platform/MemoryNativeBridge.h"
#include "engine/platform/NullAppInfo.h"
#include "engine/scene/Scene.h"
#include "engine/ui/BackKey.h"
#include "game/ads/AdChannelAssets.h"
#include "game/ads/AdManager.h"
#include "game/ads/OrvanBridge.h"
#include "tests/support/StepScene.h"

namespace {

using OrvanAdManager::AdManager;
using OrvanAdManager::OrvanBridge;
using OrvanType::Channel;
using OrvanType::InitAdType;
using OrvanType::OrvanShowAD;
using OrvanType::ShowAdType;

constexpr float kFrame = 0.1f;

// Fills in what a show call needs and leaves the other rules at their defaults, so a test switches
// on just the ones it is about. The slot comes back in the SDK's report and ties that report to
// its request.
OrvanShowAD Record(std::string key, ShowAdType type, int slot) {
  OrvanShowAD record;
  record.key = std::move(key);
  record.showAdType = type;
  record.param = slot;
  return record;
}

// The slot travels as a quoted string, not as a number: type 61 and slot 2 give
// {"type":"61","param":"2","msg":""}. The type is pasted in without escaping, so it must hold no
// quotes or backslashes.
std::string Report(std::string_view type, int slot) {
  return R"({"type":")" + std::string(type) + R"(","param":")" + std::to_string(slot) +
         R"(","msg":""})";
}

// A scene with the bridge on a recording Java side and the manager on a small channel of test
// records; frames are 0.1 s of real time.
class AdManagerTest : public testing::Test {
 protected:
  // The SDK object comes first because the manager's setup reads the bridge pointer stored there.
  // isRefresh is copied here too, so a test that wants it off has to change it before this call.
  void Build(std::vector<OrvanShowAD> records, Channel channel = Channel::OPPO) {
    assets.channel = channel;
    assets.showAdList = std::move(records);
    scene.Build("SDK", [&](engine::SceneObject& root) {
      bridge = &root.AddComponent<OrvanBridge>();
      bridge->native = &native;
      bridge->appInfo = &appInfo;
    });
    scene.Build("AdManager", [&](engine::SceneObject& root) {
      manager = &root.AddComponent<AdManager>();
      manager->channel = channel;
      manager->channelAssets = &assets;
      manager->bridge = bridge;
      manager->isRefresh = isRefresh;
      manager->setBannerIntervalTime = 30;
    });
    // One frame lets start-up settle, then the calls it recorded are dropped, so a test sees only
    // what happens after Build.
    scene.Step(kFrame);
    native.TakeCalls();
  }

  // Requests `key` and runs the frame in which the request is shown.
  void Ask(const std::string& key, AdManager::Completion completion = {}) {
    manager->ShowAD(key, std::move(completion));
    scene.Step(kFrame);
  }

  // The frame at the end delivers the report, so the completion has run and the time scale is
  // settled when this returns. That frame also counts towards every timer a test measures.
  void Send(const std::string& method, std::string_view type, int slot) {
    native.Send("SDKManager", method, Report(type, slot));
    scene.Step(kFrame);
  }

  // Compares the whole text, slot included, and leaves the record in place, so counts add up over
  // a test until TakeCalls empties it.
  size_t CallCount(const std::string& call) const {
    return static_cast<size_t>(std::count(native.Calls().begin(), native.Calls().end(), call));
  }

  float TimeScale() { return scene.GetTime().TimeScale(); }

  engine::LogCapture log;
  engine::Scene scene;
  engine::MemoryNativeBridge native;
  engine::NullAppInfo appInfo;
  OrvanType::AdChannelAssets assets;
  OrvanBridge* bridge = nullptr;
  AdManager* manager = nullptr;
  bool isRefresh = true;
};

TEST(AdManagerWithoutInstance, RequestsRunTheirCompletionAtOnceAndBannersDoNothing) {
  ASSERT_EQ(AdManager::Instance(), nullptr);
  int granted = 0;
  // With no manager there is no ad to wait for, so the caller still gets what it asked for. The
  // next request passes no completion, which must be tolerated as well.
  AdManager::Request("video", [&] { ++granted; });
  AdManager::Request("nat");
  AdManager::RequestBanner("ban", true);
  EXPECT_EQ(granted, 1);
}

struct IntervalCase {
  const char* name;
  // False locks the first request: it is refused, but it already counts towards the interval.
  bool isFirst;
  bool isInterval;
  // Requests skipped between two shows, so 2 shows every third one.
  int interval;
  // Ends the skipping after one full series: with interval 2, requests 2 and 3 are skipped, 4
  // shows, and so does each one after it.
  bool stopInterval;
  std::vector<int> shownAt;  // request numbers, from 1
};

class AdManagerIntervalTest : public AdManagerTest,
                              public testing::WithParamInterface<IntervalCase> {};

TEST_P(AdManagerIntervalTest, ShowsAtTheRequestsTheLockAndIntervalAllow) {
  const IntervalCase& c = GetParam();
  OrvanShowAD record = Record("ico", ShowAdType::showIcon, 4);
  record.isFirst = c.isFirst;
  record.isInterval = c.isInterval;
  record.interval = c.interval;
  record.stopInterval = c.stopInterval;
  Build({record});
  std::vector<int> shown;
  for (int request = 1; request <= 10; ++request) {
    Ask("ico");
    // Taking the calls empties the record, so anything found here was caused by this very request.
    if (!native.TakeCalls().empty()) {
      shown.push_back(request);
    }
  }
  EXPECT_EQ(shown, c.shownAt);
}

// With interval 2 an open first request gives 1, then skips two, giving 4, 7 and 10. A locked
// first request uses up one of the two skips itself, so only request 2 is skipped after it and the
// shows fall on 3, 6 and 9. Ten requests are enough to see the pattern repeat.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, AdManagerIntervalTest,
    testing::Values(
        IntervalCase{"FirstThenEveryThird", true, true, 2, false, {1, 4, 7, 10}},
        IntervalCase{"LockedFirstThenEveryThird", false, true, 2, false, {3, 6, 9}},
        IntervalCase{"Every", true, false, 0, false, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        IntervalCase{"AllButTheFirst", false, false, 0, false, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        IntervalCase{"StopAfterTheFirstSeries", true, true, 2, true, {1, 4, 5, 6, 7, 8, 9, 10}},
        IntervalCase{"LockedWithIntervalZeroNeverShows", false, true, 0, false, {}}),
    [](const testing::TestParamInfo<IntervalCase>& param) { return param.param.name; });

TEST_F(AdManagerTest, IntervalAndLockLogLinesGoBehindTheSwitch) {
  OrvanShowAD record = Record("nat1", ShowAdType::showNativeBanner, 1);
  record.isFirst = false;
  record.isInterval = true;
  record.interval = 1;
  Build({record});
  Ask("nat1");
  Ask("nat1");
  Ask("nat1");
  EXPECT_TRUE(log.Contains("orvan:::lock for first"));
  // Counted at the locked first request and at the third.
  EXPECT_EQ(log.Count("orvan:::lock!!! , number of intervals - 1."), 2u);
  EXPECT_EQ(log.Count("orvan:::unlock!!! , show advertisement."), 1u);
  // The third request used up the single skip, so none is left and the fourth is due to show.
  EXPECT_EQ(manager->IntervalLeft("nat1"), 0);
  EXPECT_EQ(native.Calls(), std::vector<std::string>{"showNativeBanner(1)"});

  // One request that shows and one with an unknown key would both write a line with logging on, so
  // a count of zero covers the normal and the error path.
  manager->isLog = false;
  log.Clear();
  Ask("nat1");
  Ask("missing");
  EXPECT_EQ(log.Count("orvan:::"), 0u);
}

TEST_F(AdManagerTest, UnknownKeyIsLoggedAndItsCompletionNeverRuns) {
  // An empty list makes any key unknown. The completion is dropped rather than run, so a misspelt
  // key cannot hand out a reward.
  Build({});
  bool ran = false;
  Ask("video", [&] { ran = true; });
  EXPECT_TRUE(log.Contains("orvan:::error!!!!! the key is null"));
  EXPECT_FALSE(ran);
  EXPECT_TRUE(native.Calls().empty());
}

TEST_F(AdManagerTest, CooldownRefusesOnRealTimeAndPassesAfterIt) {
  OrvanShowAD record = Record("nat", ShowAdType::showNativeInterstitialAd, 2);
  record.isCD = true;
  record.CDTime = 30;
  Build({record});
  Ask("nat");
  EXPECT_EQ(CallCount("showNativeInterstitialAd(2)"), 1u);
  // The text says that there is no interval, the ad pops up and timing starts. The one checked
  // further down says that an interval is running with 20 seconds left.
  EXPECT_TRUE(log.Contains("orvan:::无间隔 ，弹出 ，开始计时"));
  // Ask adds a frame of 0.1 s, so the second request comes 9.9 + 0.1 = 10 s after the show, with
  // 30 - 10 = 20 s left.
  testsupport::StepFor(scene, 9.9f, kFrame);
  Ask("nat");
  EXPECT_EQ(CallCount("showNativeInterstitialAd(2)"), 1u);
  EXPECT_TRUE(log.Contains("orvan:::存在间隔剩余间隔20秒")) << log.Lines().back();
  // Another 19.9 + 0.1 = 20 s make the full 30 s since the first show. The refused request in
  // between must not restart the cooldown, or 10 s would still be missing here.
  testsupport::StepFor(scene, 19.9f, kFrame);
  Ask("nat");
  EXPECT_EQ(CallCount("showNativeInterstitialAd(2)"), 2u);
}

TEST_F(AdManagerTest, LockedFirstRequestStartsTheCooldown) {
  OrvanShowAD record = Record("nat", ShowAdType::showIcon, 4);
  record.isFirst = false;
  record.isCD = true;
  record.CDTime = 5;
  Build({record});
  // Nothing is shown, yet the 5 s start now. The later request gets through because the lock is
  // spent and the time has passed.
  Ask("nat");
  EXPECT_TRUE(log.Contains("orvan:::lock!!!，open timekeeper"));
  Ask("nat");  // inside the cooldown the first request started
  EXPECT_TRUE(native.Calls().empty());
  testsupport::StepFor(scene, 5, kFrame);
  Ask("nat");
  // An icon reaches the Java side under the name showSpecAd.
  EXPECT_EQ(native.Calls(), std::vector<std::string>{"showSpecAd(4)"});
}

TEST_F(AdManagerTest, StopCoolDownEndsTheCooldownAfterTheFirstShowPastIt) {
  OrvanShowAD record = Record("ico", ShowAdType::showIcon, 4);
  record.isCD = true;
  record.CDTime = 1;
  record.stopCDTime = true;
  Build({record});
  Ask("ico");
  testsupport::StepFor(scene, 1.5f, kFrame);
  Ask("ico");  // the cooldown had run out: shown, and cooling down stops
  // Both of these follow within a frame or two, far inside the 1 s cooldown, and would be refused
  // if it had started again.
  Ask("ico");
  Ask("ico");
  EXPECT_EQ(CallCount("showSpecAd(4)"), 4u);
}

TEST_F(AdManagerTest, PausingInterstitialFreezesGameTimeUntilItsCloseAndRestoresTheScale) {
  OrvanShowAD record = Record("nat", ShowAdType::showNativeInterstitialAd, 2);
  record.isPause = true;
  Build({record});
  // Half speed is neither frozen nor normal, so the check after the close tells a restored scale
  // from one simply reset to 1.
  scene.GetTime().SetTimeScale(0.5f);
  int closed = 0;
  Ask("nat", [&] { ++closed; });
  EXPECT_EQ(TimeScale(), 0);
  EXPECT_TRUE(manager->IsPause());
  scene.GetTime().SetTimeScale(1);  // something else lets time run: the freeze holds
  scene.Step(kFrame);
  EXPECT_EQ(TimeScale(), 0);
  Send("onAdClose", "61", 2);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(manager->IsPause());
  // The value saved when the ad opened wins over the 1 written while it was up.
  EXPECT_FLOAT_EQ(TimeScale(), 0.5f);
  EXPECT_TRUE(log.Contains("orvan:::game pause"));
  EXPECT_TRUE(log.Contains("orvan:::game resum : timeScale = 0.5"));
  Send("onAdClose", "61", 2);  // a second close runs nothing again
  EXPECT_EQ(closed, 1);
}

TEST_F(AdManagerTest, FailedInterstitialCountsAsClosed) {
  OrvanShowAD record = Record("int", ShowAdType::showInterstitialAd, 5);
  record.isPause = true;
  Build({record});
  bool closed = false;
  Ask("int", [&] { closed = true; });
  EXPECT_EQ(TimeScale(), 0);
  // A failed ad sends no close afterwards in this test, so the failure alone has to run the
  // completion and let time go on.
  Send("onAdFailed", "30", 5);
  EXPECT_TRUE(closed);
  EXPECT_EQ(TimeScale(), 1);
}

TEST_F(AdManagerTest, OverlappingPausesRestoreTheScaleFromBeforeTheFirst) {
  OrvanShowAD first = Record("int", ShowAdType::showInterstitialAd, 5);
  first.isPause = true;
  OrvanShowAD second = Record("nat", ShowAdType::showNativeInterstitialTemplate, 2);
  second.isPause = true;
  Build({first, second});
  Ask("int");
  // The scale is already 0 when the second ad opens. Saving it again at this point would make 0
  // the value to restore, and the game would stay frozen after both closes.
  Ask("nat");
  Send("onAdClose", "30", 5);
  // One pausing ad is still open, so the first close must not restart time.
  EXPECT_EQ(TimeScale(), 0);
  Send("onAdClose", "61", 2);
  EXPECT_EQ(TimeScale(), 1);
}

TEST_F(AdManagerTest, RefusedPausingRequestLeavesTimeRunning) {
  OrvanShowAD record = Record("nat", ShowAdType::showNativeInterstitialAd, 2);
  record.isPause = true;
  record.isCD = true;
  record.CDTime = 30;
  Build({record});
  Ask("nat");
  Send("onAdClose", "61", 2);
  // Freezing has to depend on the ad being shown: a refused request brings no close report that
  // would end the freeze.
  Ask("nat");  // refused by the cooldown
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_FALSE(manager->IsPause());
}

TEST_F(AdManagerTest, CooldownRunsWhileFrozenButADelayWaits) {
  OrvanShowAD pausing = Record("nat", ShowAdType::showNativeInterstitialAd, 2);
  pausing.isPause = true;
  pausing.isCD = true;
  pausing.CDTime = 30;
  OrvanShowAD delayed = Record("ico", ShowAdType::showIcon, 4);
  delayed.isDealyTime = true;
  delayed.delayTime = 2;
  Build({pausing, delayed});
  Ask("nat");
  Ask("ico");
  testsupport::StepFor(scene, 10, kFrame);
  // Between the show and this check lie the 0.1 s frame of the second Ask and 10 s of stepping, so
  // 30 - 10.1 = 19.9 s remain although game time stood still.
  EXPECT_NEAR(*manager->CooldownLeft("nat"), 19.9f, 0.05f);
  EXPECT_EQ(CallCount("showSpecAd(4)"), 0u);
  Send("onAdClose", "61", 2);
  // The 10 s spent frozen add nothing to the 2 s delay. After the close 1.8 s is still too short,
  // and the 0.3 s that follow carry it past 2 s.
  testsupport::StepFor(scene, 1.8f, kFrame);
  EXPECT_EQ(CallCount("showSpecAd(4)"), 0u);
  testsupport::StepFor(scene, 0.3f, kFrame);
  EXPECT_EQ(CallCount("showSpecAd(4)"), 1u);
}

TEST_F(AdManagerTest, SilentSdkCannotKeepTheGameFrozen) {
  OrvanShowAD record = Record("nat", ShowAdType::showNativeInterstitialAd, 2);
  record.isPause = true;
  Build({record});
  // The limit has to run on real time, because game time is stopped by the very pause it ends. The
  // checks sit at about 4.5 s and 5.5 s, on both sides of it.
  manager->pauseTimeout = 5;
  int closed = 0;
  Ask("nat", [&] { ++closed; });
  testsupport::StepFor(scene, 4.5f, kFrame);
  EXPECT_EQ(TimeScale(), 0);
  testsupport::StepFor(scene, 1, kFrame);
  EXPECT_EQ(TimeScale(), 1);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(log.Contains("orvan:::no close report for slot 2 in 5 s: taken as closed"));
  Send("onAdClose", "61", 2);  // the late close finds nothing to run
  EXPECT_EQ(closed, 1);
}

TEST_F(AdManagerTest, RewardIsGrantedOnlyOnCompletionAndOnce) {
  Build({Record("video", ShowAdType::showRewardVideo, 3)});
  int coins = 0;
  Ask("video", [&] { coins += 1000; });
  EXPECT_EQ(native.Calls(), std::vector<std::string>{"showRewardVideo(3)"});
  EXPECT_TRUE(bridge->IsRequestReward());
  // The early close neither grants the reward nor throws the waiting completion away, since a
  // later report for the slot still finds it.
  Send("onAdClose", "40", 3);  // closed early
  // The slot is right but the type is not the one that grants this video, so the slot alone is not
  // enough to match a report.
  Send("onAdComplete", "60", 3);
  EXPECT_EQ(coins, 0);
  Send("onAdComplete", "40", 3);
  EXPECT_EQ(coins, 1000);
  EXPECT_FALSE(bridge->IsRequestReward());
  // The completion was used up by the first matching report, so a repeated one adds no coins.
  Send("onAdComplete", "40", 3);
  EXPECT_EQ(coins, 1000);
}

TEST_F(AdManagerTest, SecondRequestForASlotReplacesTheFirstCompletion) {
  Build({Record("video", ShowAdType::showRewardVideo, 3)});
  std::vector<int> granted;
  // Completions are held per slot, one at a time. The first report runs the newer one, and the
  // second report finds the slot empty.
  Ask("video", [&] { granted.push_back(1); });
  Ask("video", [&] { granted.push_back(2); });
  Send("onAdComplete", "40", 3);
  Send("onAdComplete", "40", 3);
  EXPECT_EQ(granted, std::vector<int>{2});
}

TEST_F(AdManagerTest, CallbacksForSlotsWithoutActionsDoNothing) {
  Build({Record("video", ShowAdType::showRewardVideo, 3)});
  // Slots arrive as text. Slot 3 has a record but no request pending, 7 has no record at all, and
  // x is not a number; none of them may cause a call or touch the time scale.
  manager->RewardVideo("3");
  manager->InterstitialClose("7");
  manager->NativeInterstitialClose("x");
  manager->NativeBannerClose("1");
  manager->NativePatchClose("1");
  EXPECT_TRUE(native.Calls().empty());
  EXPECT_EQ(TimeScale(), 1);
}

TEST_F(AdManagerTest, CompletionOfOtherKindsNeverRuns) {
  Build({Record("ico", ShowAdType::showIcon, 4), Record("ban", ShowAdType::showBanner, 0)});
  bool ran = false;
  // Icons and banners have no moment that counts as finished, so a completion passed with them is
  // dropped.
  Ask("ico", [&] { ran = true; });
  Ask("ban", [&] { ran = true; });
  testsupport::StepFor(scene, 1, kFrame);
  EXPECT_FALSE(ran);
}

TEST_F(AdManagerTest, WithoutAChannelRewardsAreGrantedAtOnceAndNothingReachesTheSdk) {
  Build({Record("video", ShowAdType::showRewardVideo, 3)}, Channel::NONE);
  int coins = 0;
  // Called without Ask, because the coins must be there before a frame has run. The request after
  // it has no completion to run.
  manager->ShowAD("video", [&] { coins += 1000; });
  EXPECT_EQ(coins, 1000);
  manager->ShowAD("video");
  testsupport::StepFor(scene, 1, kFrame);
  EXPECT_TRUE(native.Calls().empty());
}

TEST_F(AdManagerTest, AutomaticReRequestsRunOnRealTimeUntilAnotherKeyRemovesThem) {
  OrvanShowAD refreshing = Record("ico", ShowAdType::showIcon, 4);
  refreshing.isRefresh = true;
  refreshing.refreshTime = 5;
  OrvanShowAD remover = Record("stop", ShowAdType::showNativePatch, 6);
  remover.isRemoveKey = true;
  remover.removeKey = "ico";
  Build({refreshing, remover});
  Ask("ico");
  scene.GetTime().SetTimeScale(0);  // real time runs on
  // Shows fall at 0, 5 and 10 s, and the extra 0.2 s keeps the third clear of the frame boundary.
  testsupport::StepFor(scene, 10.2f, kFrame);
  EXPECT_EQ(CallCount("showSpecAd(4)"), 3u);
  Ask("stop");
  EXPECT_FALSE(manager->RefreshLeft("ico").has_value());
  // Two further periods of 5 s fit into these 12 s, so a timer left running would show up in the
  // count.
  testsupport::StepFor(scene, 12, kFrame);
  EXPECT_EQ(CallCount("showSpecAd(4)"), 3u);
}

TEST_F(AdManagerTest, BannerWishShowsClosesAndRefreshesTheBanner) {
  OrvanShowAD banner = Record("ban", ShowAdType::showBanner, 0);
  banner.isBannerRefreshForScene = true;
  banner.sceneName = "Game";
  OrvanShowAD native1 = Record("nb", ShowAdType::showNativeBanner, 1);
  Build({banner, native1});
  // The scene "Game" wished for its banner when the manager started.
  EXPECT_EQ(manager->BannerWish(), std::make_pair(std::string("ban"), true));
  native.TakeCalls();
  // The period is the 30 s set in Build. Together with the start-up frame this passes it once and
  // stays well short of a second refresh.
  testsupport::StepFor(scene, 30.05f, kFrame);
  EXPECT_EQ(native.TakeCalls(), std::vector<std::string>{"showBanner(0)"});
  manager->ShowBannerAble("nb", true);
  // The old banner has to go before the new one comes, and both happen inside the call, without
  // waiting for a frame or for the refresh.
  EXPECT_EQ(native.TakeCalls(),
            (std::vector<std::string>{"closeBanner(0)", "showNativeBanner(1)"}));
  manager->ShowBannerAble("nb", false);
  EXPECT_EQ(native.TakeCalls(), std::vector<std::string>{"closeNativeBanner(1)"});
  // Longer than one period: withdrawing the wish must also stop the refresh from bringing the
  // banner back.
  testsupport::StepFor(scene, 31, kFrame);
  EXPECT_TRUE(native.Calls().empty());
}

// The refresh issues the banner's own record: a cooldown stopped for good at the first show past
// it stays stopped, so the banner then comes at every refresh.
TEST_F(AdManagerTest, BannerRefreshLeavesAStoppedCooldownForGood) {
  OrvanShowAD banner = Record("ban", ShowAdType::showBanner, 0);
  banner.isCD = true;
  banner.CDTime = 45;
  banner.stopCDTime = true;
  Build({banner});
  constexpr float kStep = 0.25f;  // exact in binary, so the 30 s refresh falls on a frame
  std::vector<float> shown;
  manager->ShowBannerAble("ban", true);
  // Frame 0 takes no step and collects what ShowBannerAble did at once. The 800 steps of 0.25 s
  // after it cover 200 s, so the last refresh inside the loop is the one at 180 s.
  for (int frame = 0; frame <= 200 * 4; ++frame) {
    if (frame > 0) {
      scene.Step(kStep);
    }
    for (const std::string& call : native.TakeCalls()) {
      if (call == "showBanner(0)") {
        shown.push_back(static_cast<float>(frame) * kStep);
      }
    }
  }
  // The refresh at 30 s falls inside the 45 s cooldown and is refused; the one at 60 s is past it,
  // shows, and ends it. If the cooldown began again at 60 s, the list would be 0, 60, 120, 180.
  EXPECT_EQ(shown, (std::vector<float>{0, 60, 90, 120, 150, 180}));
}

TEST_F(AdManagerTest, WithoutRefreshTheBannerWishIsOnlyStored) {
  // Has to come before Build, which copies it into the manager.
  isRefresh = false;
  OrvanShowAD banner = Record("ban", ShowAdType::showBanner, 0);
  banner.isBannerRefreshForScene = true;
  banner.sceneName = "Game";
  Build({banner});
  manager->ShowBannerAble("ban", true);
  testsupport::StepFor(scene, 31, kFrame);
  EXPECT_EQ(manager->BannerWish(), std::make_pair(std::string("ban"), true));
  EXPECT_TRUE(native.Calls().empty());
}

TEST_F(AdManagerTest, BackKeyHandsQuittingToTheSdkOncePerPress) {
  Build({});
  scene.Service<engine::BackKey>().Press();
  scene.Step(kFrame);
  // A second frame without a press, so a key press that was not used up would be counted twice.
  scene.Step(kFrame);
  scene.Service<engine::BackKey>().Press();
  scene.Step(kFrame);
  EXPECT_EQ(CallCount("onQuitGame()"), 2u);
}

TEST_F(AdManagerTest, StartInitialisesEveryUnitWithItsIdentifier) {
  // The native kinds put a prefix before the identifier, and the two template kinds share a Java
  // method with their plain counterparts, so only the prefix tells them apart there.
  const std::vector<std::pair<InitAdType, std::string>> units{
      {InitAdType::initBanner, "initBanner(b,o,0,-1)"},
      {InitAdType::initInterstitialAd, "initInterstitialAd(b,o,1,-1)"},
      {InitAdType::initNativeBanner, "initNativeBanner(NativeBanners_b,o,2,-1)"},
      {InitAdType::initNativeInterstitialAd, "initNativeInterstitialAd(NativeStyles_b,o,3,-1)"},
      {InitAdType::initRewardVideo, "initRewardVideo(b,o,4,-1)"},
      {InitAdType::initNativePatch, "initNativePatch(NativePatchs_b,o,5,-1)"},
      {InitAdType::initNativeInterstitialTemplate, "initNativeInterstitialAd(templet_b,o,6,-1)"},
      {InitAdType::initNativeBannerTemplate, "initNativeBanner(templet_b,o,7,-1)"},
      {InitAdType::initIcon, "initSpecAd(b,o,8,-1)"},
  };
  std::vector<std::string> expected;
  for (const auto& [type, call] : units) {
    OrvanType::AdData unit;
    unit.adType = type;
    // The size before the push is the unit's own index, which gives the slots 0 to 8 in the
    // expected calls.
    unit.param = static_cast<int>(assets.adParam.size());
    unit.adId = "b";
    unit.openId = "o";
    unit.style = "s";
    assets.adParam.push_back(unit);
    expected.push_back(call);
  }
  assets.adParam.push_back({});  // no identifier: logged and skipped
  // Set up by hand because Build drops the start-up calls, which are the subject here. No frame is
  // run either: the units are initialised while the scene is being built.
  scene.Build("SDK", [&](engine::SceneObject& root) {
    bridge = &root.AddComponent<OrvanBridge>();
    bridge->native = &native;
  });
  scene.Build("AdManager", [&](engine::SceneObject& root) {
    manager = &root.AddComponent<AdManager>();
    manager->channel = Channel::OPPO;
    manager->channelAssets = &assets;
    manager->bridge = bridge;
  });
  EXPECT_EQ(native.Calls(), expected);
  EXPECT_TRUE(log.Contains("orvan:::current channel:OPPO"));
  EXPECT_TRUE(log.Contains("orvan:::error adid is null"));
}

TEST_F(AdManagerTest, SecondManagerDestroysItselfAndInstanceGoesWithTheFirst) {
  Build({});
  scene.Build("Another", [&](engine::SceneObject& root) { root.AddComponent<AdManager>(); });
  scene.Step(kFrame);
  // The newcomer must not take over the shared instance on its way in or clear it on its way out.
  EXPECT_EQ(AdManager::Instance(), manager);
  EXPECT_EQ(scene.Find("Another"), nullptr);
  scene.Destroy(manager->Owner());
  scene.Step(kFrame);
  EXPECT_EQ(AdManager::Instance(), nullptr);
}

}  // namespace

// The watcher's play speed rides on the time scale the ad manager freezes: a pausing ad holds
// the game at any speed, a speed chosen while it is up waits for its close, and the close brings
// back the speed chosen last, not the one from before the ad.
struct SpeedAcrossAdCase {
  const char* name;
  float before;  // play speed when the ad opens
  float during;  // play speed chosen while it is up
};

class AdManagerSpeedTest : public AdManagerTest,
                           public testing::WithParamInterface<SpeedAcrossAdCase> {};

TEST_P(AdManagerSpeedTest, PausingAdHoldsAtAnySpeedAndTheChosenSpeedComesBack) {
  OrvanShowAD record = Record("nat", ShowAdType::showNativeInterstitialAd, 2);
  record.isPause = true;
  Build({record});
  engine::Time& time = scene.GetTime();
  time.SetPlaySpeed(GetParam().before);
  Ask("nat");
  // Changing the speed must not lift the freeze.
  time.SetPlaySpeed(GetParam().during);
  const double frozenAt = time.GameTime();
  testsupport::StepFor(scene, 1, kFrame);
  // Exact comparison is right here: a frozen frame adds nothing to game time, so there is no
  // rounding.
  EXPECT_EQ(time.GameTime(), frozenAt);
  Send("onAdClose", "61", 2);
  // The play speed is a factor of its own and does not appear in the time scale, which returns to
  // 1 even at speed 4.
  EXPECT_EQ(TimeScale(), 1);
  const double resumedAt = time.GameTime();
  scene.Step(kFrame);
  // A 0.1 s frame at speed 4 advances the game by 0.4 s, and at speed 0 by nothing. Measuring from
  // after the close leaves out the frame in which time resumed.
  EXPECT_NEAR(time.GameTime() - resumedAt, GetParam().during * kFrame, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdManagerSpeedTest,
                         testing::Values(SpeedAcrossAdCase{"DoubleThenQuadruple", 2, 4},
                                         SpeedAcrossAdCase{"QuadrupleThenPaused", 4, 0},
                                         SpeedAcrossAdCase{"PausedThenNormal", 0, 1},
                                         SpeedAcrossAdCase{"DoubleKept", 2, 2}),
                         [](const testing::TestParamInfo<SpeedAcrossAdCase>& test) {
                           return test.param.name;
                         });

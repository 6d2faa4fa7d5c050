/*
 * Drives OrvanBridge from both ends: reports go in through a recording native bridge, and the
 * calls the bridge makes outward are read back from the same object. A report is sent to the
 * bridge's object name, handled when the scene steps, parsed as JSON and, if it calls for it,
 * raised as a callback that the fixture appends to a list. The state that links the two directions
 * is the outstanding reward request: ShowRewardVideo sets it, a failure report toasts only while
 * it is set, and a rewarded completion clears it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/platform/MemoryNativeBridge.h"
#include "engine/platform/NullAppInfo.h"
#include "engine/scene/Scene.h"
#include "game/ads/CallBackInfo.h"
#include "game/ads/OrvanBridge.h"
#include "tests/support/BridgeCalls.h"

namespace {

using OrvanAdManager::CallBackInfo;
using OrvanAdManager::OrvanBridge;

// The bridge on a recording Java side; every callback it raises is written down as
// "<callback>(<param>)".
class OrvanBridgeTest : public testing::Test {
 protected:
  void SetUp() override {
    scene.Build("Bridge", [&](engine::SceneObject& root) {
      bridge = &root.AddComponent<OrvanBridge>();
      bridge->native = &native;
      bridge->appInfo = &appInfo;
    });
    // Each handler writes its own prefix, so a report routed to the wrong callback shows up as a
    // wrong string and not just as a missing one.
    bridge->RewardCompleteCallBack.Subscribe<&OrvanBridgeTest::Reward>(this);
    bridge->InterstitialCloseCallBack.Subscribe<&OrvanBridgeTest::Interstitial>(this);
    bridge->NativeBannerCloseCallBack.Subscribe<&OrvanBridgeTest::NativeBanner>(this);
    bridge->NativeInterstitialCloseCallBack.Subscribe<&OrvanBridgeTest::NativeInterstitial>(this);
    bridge->NativePatchCloseCallBack.Subscribe<&OrvanBridgeTest::NativePatch>(this);
  }

  void Reward(const std::string& param) { raised.push_back("reward(" + param + ")"); }
  void Interstitial(const std::string& param) { raised.push_back("interstitial(" + param + ")"); }
  void NativeBanner(const std::string& param) { raised.push_back("nativeBanner(" + param + ")"); }
  void NativeInterstitial(const std::string& param) {
    raised.push_back("nativeInterstitial(" + param + ")");
  }
  void NativePatch(const std::string& param) { raised.push_back("nativePatch(" + param + ")"); }

  // The step after sending gives the bridge its turn to handle the report, so callers can look at
  // the result straight away.
  void Send(std::string method, std::string report) {
    native.Send(OrvanBridge::kObjectName, std::move(method), std::move(report));
    scene.Step(0.1f);
  }

  // Declared before the scene, so it is constructed first and also captures what is logged while
  // the bridge is being built.
  engine::LogCapture log;
  engine::Scene scene;
  engine::MemoryNativeBridge native;
  engine::NullAppInfo appInfo;
  OrvanBridge* bridge = nullptr;
  std::vector<std::string> raised;
};

TEST_F(OrvanBridgeTest, TakesTheNameTheSdkReportsTo) {
  EXPECT_EQ(scene.Find("SDKManager"), &bridge->Owner());
  EXPECT_EQ(OrvanBridge::Instance(), bridge);
}

TEST_F(OrvanBridgeTest, CloseAndFailureRaiseTheCloseCallbackOfTheirKind) {
  // The "type" text selects the callback and "param" is handed on: type "60" with param "1" gives
  // "nativeBanner(1)". Close and failure lead to the same callback, so listeners cannot tell them
  // apart.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"60", "nativeBanner(1)"},
      {"80", "nativePatch(1)"},
      {"61", "nativeInterstitial(1)"},
      {"30", "interstitial(1)"},
  };
  for (const auto& [type, callback] : cases) {
    for (const char* method : {"onAdClose", "onAdFailed"}) {
      SCOPED_TRACE(std::string(method) + " " + type);
      raised.clear();
      Send(method, R"({"type":")" + type + R"(","param":"1","msg":"x"})");
      EXPECT_EQ(raised, std::vector<std::string>{callback});
    }
  }
}

TEST_F(OrvanBridgeTest, OnlyACompletedRewardedVideoGrants) {
  Send("onAdComplete", R"({"type":"60","param":"3","msg":""})");
  Send("onAdClose", R"({"type":"40","param":"3","msg":""})");
  Send("onAdReady", R"({"type":"40","param":"3","msg":""})");
  // An empty body is accepted for these two methods without a log line, as the last check of this
  // test shows, whereas onAdClose with an empty body counts as malformed.
  Send("onAdShow", "");
  Send("onAdClick", "");
  EXPECT_TRUE(raised.empty());
  bridge->ShowRewardVideo(3);
  EXPECT_TRUE(bridge->IsRequestReward());
  // This report has no "msg", which is allowed. The completion grants slot 3 and also ends the
  // outstanding request.
  Send("onAdComplete", R"({"type":"40","param":"3"})");
  EXPECT_EQ(raised, std::vector<std::string>{"reward(3)"});
  EXPECT_FALSE(bridge->IsRequestReward());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(OrvanBridgeTest, RewardFailureToastsOnlyWhileARewardIsOutstanding) {
  const std::string failed = R"({"type":"40","param":"3","msg":"no fill"})";
  Send("onAdFailed", failed);
  EXPECT_EQ(native.TakeCalls(), std::vector<std::string>{});
  bridge->ShowRewardVideo(3);
  Send("onAdFailed", failed);
  // The language is changed between two failures of the same request, so the toast text has to be
  // chosen when the toast is shown and not cached at start.
  appInfo.SetSystemLanguage("ChineseSimplified");
  Send("onAdFailed", failed);  // still outstanding: only a completion clears it
  EXPECT_EQ(native.TakeCalls(), (std::vector<std::string>{"showRewardVideo(3)",
                                                          "showToast(Advertisement request failed)",
                                                          "showToast(广告加载失败)"}));
  EXPECT_TRUE(raised.empty());
}

TEST_F(OrvanBridgeTest, MalformedReportsCostOneLogLineAndChangeNothing) {
  // The reports break different rules. "type" and "param" must both be present and be strings, and
  // "param" must spell a non-negative whole number, so "-1", "1x" and an empty text fail, as does
  // "99999999999", which exceeds a 32-bit int. The byte \xff is not valid UTF-8, and the report
  // with a message of 1 << 20 characters is well formed apart from its length. The last one is a
  // good report under a method name the bridge does not have.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"onAdClose", "not json"},
      {"onAdClose", ""},
      {"onAdClose", "[1,2]"},
      {"onAdClose", R"({"param":"1"})"},
      {"onAdClose", R"({"type":"30"})"},
      {"onAdClose", R"({"type":30,"param":"1"})"},
      {"onAdClose", R"({"type":"30","param":1})"},
      {"onAdClose", R"({"type":"30","param":"-1"})"},
      {"onAdClose", R"({"type":"30","param":"1x"})"},
      {"onAdClose", R"({"type":"30","param":"99999999999"})"},
      {"onAdClose", R"({"type":"30","param":"1","msg":{}})"},
      {"onAdClose", R"({"type":"99","param":"1"})"},
      {"onAdFailed", R"({"type":"31","param":"1"})"},
      {"onAdComplete", R"({"type":"40","param":""})"},
      {"onAdComplete", "{\"type\":\"40\",\"param\":\"1\",\"msg\":\"\xff\"}"},
      {"onAdComplete", R"({"type":"40","param":"1","msg":")" + std::string(1 << 20, 'a') + "\"}"},
      {"onAdReady", "{"},
      {"onAdExplode", R"({"type":"40","param":"1"})"},
  };
  // With a request outstanding, a bad completion that slipped through would show twice: as a
  // raised reward and as a cleared request.
  bridge->ShowRewardVideo(1);
  for (const auto& [method, report] : cases) {
    // Cut to 60 characters so that a failure does not print the megabyte-long report.
    SCOPED_TRACE(method + " " + report.substr(0, 60));
    log.Clear();
    Send(method, report);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
  EXPECT_TRUE(raised.empty());
  EXPECT_TRUE(bridge->IsRequestReward());
}

TEST_F(OrvanBridgeTest, MessagesForOtherObjectsAreDropped) {
  native.Send("Elsewhere", "onAdComplete", R"({"type":"40","param":"1"})");
  scene.Step(0.1f);
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(log.Count("no such object"), 1u);
}

TEST_F(OrvanBridgeTest, CallsGoOutByTheSdksNamesWithTheirArguments) {
  // The helper's calls and its expected list are compared position by position, so a new bridge
  // operation must be added to both in the same order.
  testsupport::CallEveryBridgeOperation(*bridge);
  EXPECT_EQ(native.Calls(), testsupport::EveryBridgeOperationCall());
}

TEST(OrvanBridgeWithoutJava, SkipsEveryCall) {
  engine::Scene scene;
  OrvanBridge* bridge = nullptr;
  scene.Build("Bridge",
              [&](engine::SceneObject& root) { bridge = &root.AddComponent<OrvanBridge>(); });
  // No native bridge has been assigned here. The outward call is skipped, but the request is still
  // marked as outstanding, as the check at the end shows.
  bridge->ShowRewardVideo(3);
  bridge->OnQuitGame();
  scene.Step(0.1f);
  EXPECT_TRUE(bridge->IsRequestReward());
}

TEST(CallBackInfoTest, ReadsTheThreeMembersAndWritesThemBack) {
  std::string error;
  // The members come in a different order and with an unknown "extra", neither of which is an
  // error. Slot() gives the text "12" as the number 12, while param itself stays text through the
  // round trip.
  const auto info =
      CallBackInfo::Parse(R"({"msg":"ok","param":"12","type":"61","extra":1})", error);
  ASSERT_TRUE(info.has_value()) << error;
  EXPECT_EQ(info->type, "61");
  EXPECT_EQ(info->Slot(), 12);
  EXPECT_EQ(info->msg, "ok");
  const auto again = CallBackInfo::Parse(info->ToJson(), error);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->param, "12");
}

}  // namespace

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Channel.h"
#include "engine/platform/NativeBridge.h"
#include "engine/scene/Component.h"

namespace engine {
class AppInfo;
class Scene;
}  // namespace engine

namespace OrvanAdManager {

struct CallBackInfo;

// The only way from the game to the ad SDK on the app's Java side. Calls go out by the SDK's
// method names through the platform's native bridge; the SDK's reports come back as messages to
// the scene object "SDKManager" (this object is renamed so when created), are taken from the
// native bridge each frame and turned into five typed callbacks carrying the slot as decimal
// text.
//
// Every report is outside input: its JSON is checked (CallBackInfo::Parse) and a report that is
// malformed, of an unknown kind or for a message the SDK does not send costs one log line and
// changes nothing.
//
// Without a native bridge (none given) every call is skipped and nothing is reported back.
class OrvanBridge : public engine::Component {
 public:
  static constexpr const char* kObjectName = "SDKManager";
  static constexpr const char* kToastEnglish = "Advertisement request failed";
  static constexpr const char* kToastOther = "广告加载失败";

  // Report kind codes.
  static constexpr std::string_view kInterstitial = "30";
  static constexpr std::string_view kRewardVideo = "40";
  static constexpr std::string_view kNativeBanner = "60";
  static constexpr std::string_view kNativeInterstitial = "61";
  static constexpr std::string_view kNativePatch = "80";

  using CallBack = engine::Channel<const std::string&>;

  // Set up before the object is created; not owned.
  engine::NativeBridge* native = nullptr;
  const engine::AppInfo* appInfo = nullptr;  // the system language picks the toast's text

  CallBack RewardCompleteCallBack;
  CallBack NativeBannerCloseCallBack;
  CallBack NativeInterstitialCloseCallBack;
  CallBack NativePatchCloseCallBack;
  CallBack InterstitialCloseCallBack;

  // The active scene's bridge (engine::Scene::Active()); null before it is created and after it
  // is gone. Each scene has its own: the first one made in a scene stays.
  static OrvanBridge* Instance();
  static OrvanBridge* InstanceOf(engine::Scene& scene);

  bool IsRequestReward() const { return isRequestReward_; }

  void InitBanner(std::string_view adId, std::string_view openId, int param, int limit);
  void ShowBanner(int param);
  void CloseBanner(int param);
  void InitInterstitialAd(std::string_view adId, std::string_view openId, int param, int limit);
  void ShowInterstitialAd(int param);
  void InitRewardVideo(std::string_view adId, std::string_view openId, int param, int limit);
  void ShowRewardVideo(int param);
  void InitNativeBanner(std::string_view adId, std::string_view openId, int param, int limit);
  void ShowNativeBanner(int param);
  void CloseNativeBanner(int param);
  void InitNativePatch(std::string_view adId, std::string_view openId, int param, int limit);
  void ShowNativePatch(int param);
  void CloseNativePatch(int param);
  void InitNativeInterstitialAd(std::string_view adId, std::string_view openId, int param,
                                int limit);
  void ShowNativeInterstitialAd(int param);
  void CloseNativeInterstitialAd(int param);
  void InitSpecAd(std::string_view adId, std::string_view openId, int param, int limit);
  void ShowSpecAd(int param);
  void InitFullVideo(std::string_view adId, std::string_view openId, int param, int limit);
  void ShowFullVideo(int param);
  void OnQuitGame();
  void ShowToast(std::string_view msg);

  // The SDK's reports, as the messages it names.
  void OnAdReady(std::string_view report);
  void OnAdShow();
  void OnAdClick();
  void OnAdClose(std::string_view report);
  void OnAdFailed(std::string_view report);
  void OnAdComplete(std::string_view report);

  // Runs one message from the native side: a report for "SDKManager", or one log line.
  void Deliver(const engine::NativeBridge::Message& message);
  // Takes and runs every message the native side has sent (each frame does it).
  void DeliverPending();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Init(std::string_view method, std::string_view adId, std::string_view openId, int param,
            int limit);
  void CallWithSlot(std::string_view method, int param);
  // The close callback of a kind code, or null for the kinds that have none.
  CallBack* CloseCallBack(std::string_view type);
  // A warning of the bridge, written only while the ad layer logs (AdManager::isLog).
  void Warn(const std::string& line);
  bool ParseReport(std::string_view message, std::string_view report, CallBackInfo& out);

  bool isRequestReward_ = false;
  std::vector<engine::NativeBridge::Message> inbox_;
};

}  // namespace OrvanAdManager

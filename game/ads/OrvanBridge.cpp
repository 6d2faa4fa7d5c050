/*
 * Carries calls to the native ad SDK and brings its reports back into the game. Outgoing methods
 * pack their arguments and call the native side by method name, doing nothing when no native
 * bridge is set. Incoming messages are drained once per Update, routed by method name, parsed, and
 * raised on the callback for the ad's type with the slot as text. The flag isRequestReward_ links
 * the two directions: showing a rewarded video sets it and a completed one clears it.
 */
#include "game/ads/OrvanBridge.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/scene/PerScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/AdManager.h"
#include "game/ads/CallBackInfo.h"

namespace OrvanAdManager {
namespace {

using Argument = engine::NativeBridge::Argument;

// A message's name as the log shows it: printable ASCII only and never more than 40 bytes.
std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 40)) {
    out.push_back(c >= 0x20 && c < 0x7F ? c : '?');
  }
  return text.size() > 40 ? out + "..." : out;
}

}  // namespace

OrvanBridge* OrvanBridge::Instance() {
  return engine::PerScene<OrvanBridge*>::Active();
}

OrvanBridge* OrvanBridge::InstanceOf(engine::Scene& scene) {
  return engine::PerScene<OrvanBridge*>::Of(scene);
}

// The object takes the name that Deliver compares message targets with. The first bridge in a
// scene keeps the slot; a later one destroys its own object and leaves the slot alone.
void OrvanBridge::Awake() {
  Owner().SetName(kObjectName);
  OrvanBridge*& instance = engine::PerScene<OrvanBridge*>::Of(GetScene());
  if (instance != nullptr && instance != this) {
    GetScene().Destroy(Owner());
    return;
  }
  instance = this;
}

void OrvanBridge::OnDestroy() {
  OrvanBridge*& instance = engine::PerScene<OrvanBridge*>::Of(GetScene());
  // A duplicate destroyed by Awake also comes through here, and must not clear the registration of
  // the bridge that stays.
  if (instance == this) {
    instance = nullptr;
  }
}

void OrvanBridge::Update() {
  DeliverPending();
}

void OrvanBridge::Warn(const std::string& line) {
  // The bridge's warnings follow the ad layer's one log switch (the manager's).
  const AdManager* manager = AdManager::InstanceOf(GetScene());
  // With no manager in the scene there is no switch to ask, so the warning is logged.
  if (manager == nullptr || manager->isLog) {
    engine::Log::Warning(line);
  }
}

// The member inbox_ serves as the buffer for each drain and is emptied afterwards, so no message
// is delivered twice. Handlers run inside the loop and must not call this method, which would hand
// inbox_ to TakeMessages again while it is being walked.
void OrvanBridge::DeliverPending() {
  if (native == nullptr) {
    return;
  }
  native->TakeMessages(inbox_);
  for (const engine::NativeBridge::Message& message : inbox_) {
    Deliver(message);
  }
  inbox_.clear();
}

void OrvanBridge::Deliver(const engine::NativeBridge::Message& message) {
  if (message.target != kObjectName) {
    Warn("native message for \"" + Printable(message.target) + "\": no such object; dropped");
    return;
  }
  // These views point into the message, so handlers must copy whatever they keep beyond this call.
  const std::string_view method = message.method;
  const std::string_view report = message.argument;
  if (method == "onAdReady") {
    OnAdReady(report);
  } else if (method == "onAdShow") {
    OnAdShow();
  } else if (method == "onAdClick") {
    OnAdClick();
  } else if (method == "onAdClose") {
    OnAdClose(report);
  } else if (method == "onAdFailed") {
    OnAdFailed(report);
  } else if (method == "onAdComplete") {
    OnAdComplete(report);
  } else {
    Warn("SDKManager has no message \"" + Printable(method) + "\"; dropped");
  }
}

// Writes to out only on success; a refused report leaves the caller's object untouched and is
// logged with the parser's reason.
bool OrvanBridge::ParseReport(std::string_view message, std::string_view report,
                              CallBackInfo& out) {
  std::string error;
  std::optional<CallBackInfo> parsed = CallBackInfo::Parse(report, error);
  if (!parsed) {
    Warn(std::string("ad report ") + std::string(message) + " dropped: " + error);
    return false;
  }
  out = std::move(*parsed);
  return true;
}

// Null covers both a rewarded video, which has no close callback, and a type that is not known, so
// callers compare with kRewardVideo to tell them apart.
OrvanBridge::CallBack* OrvanBridge::CloseCallBack(std::string_view type) {
  if (type == kNativeBanner) {
    return &NativeBannerCloseCallBack;
  }
  if (type == kNativePatch) {
    return &NativePatchCloseCallBack;
  }
  if (type == kNativeInterstitial) {
    return &NativeInterstitialCloseCallBack;
  }
  if (type == kInterstitial) {
    return &InterstitialCloseCallBack;
  }
  return nullptr;
}

// Parsed only so that a malformed report gets its warning; a valid one changes nothing.
void OrvanBridge::OnAdReady(std::string_view report) {
  CallBackInfo info;
  ParseReport("onAdReady", report, info);
}

// Show and click reports need no action, but Deliver still has to recognise their names or it
// would warn about them.
void OrvanBridge::OnAdShow() {}

void OrvanBridge::OnAdClick() {}

// Closing a rewarded video is accepted silently, because its reward hangs on OnAdComplete and not
// on the close.
void OrvanBridge::OnAdClose(std::string_view report) {
  CallBackInfo info;
  if (!ParseReport("onAdClose", report, info)) {
    return;
  }
  if (CallBack* callBack = CloseCallBack(info.type)) {
    callBack->Raise(info.param);
  } else if (info.type != kRewardVideo) {
    Warn("ad report onAdClose dropped: unknown type " + info.type);
  }
}

// For the four types with a close callback, a failure is raised just like a close, so whoever
// waits on that slot is released even though no ad was shown. A failed rewarded video raises no
// callback, so no reward is given.
void OrvanBridge::OnAdFailed(std::string_view report) {
  CallBackInfo info;
  if (!ParseReport("onAdFailed", report, info)) {
    return;
  }
  if (info.type == kRewardVideo) {
    if (isRequestReward_) {
      // Without app information the language is unknown and the other text is used.
      const bool english = appInfo != nullptr && appInfo->SystemLanguage() == "English";
      ShowToast(english ? kToastEnglish : kToastOther);
    }
  } else if (CallBack* callBack = CloseCallBack(info.type)) {
    callBack->Raise(info.param);
  } else {
    Warn("ad report onAdFailed dropped: unknown type " + info.type);
  }
}

void OrvanBridge::OnAdComplete(std::string_view report) {
  CallBackInfo info;
  if (!ParseReport("onAdComplete", report, info)) {
    return;
  }
  if (info.type != kRewardVideo) {
    // The types that have a close callback are known, so a completion report for them is ignored
    // without a warning.
    if (CloseCallBack(info.type) == nullptr) {
      Warn("ad report onAdComplete dropped: unknown type " + info.type);
    }
    return;  // only rewarded videos complete
  }
  // Cleared before the callback runs: a handler that asks for another video sets the flag again,
  // and clearing it afterwards would lose that request.
  isRequestReward_ = false;
  RewardCompleteCallBack.Raise(info.param);
}

// The order of the array is the order in which the native method receives its arguments: ad id,
// open id, slot, limit.
void OrvanBridge::Init(std::string_view method, std::string_view adId, std::string_view openId,
                       int param, int limit) {
  if (native == nullptr) {
    return;
  }
  const std::array<Argument, 4> arguments{adId, openId, int32_t{param}, int32_t{limit}};
  native->Call(method, arguments);
}

void OrvanBridge::CallWithSlot(std::string_view method, int param) {
  if (native == nullptr) {
    return;
  }
  const std::array<Argument, 1> arguments{int32_t{param}};
  native->Call(method, arguments);
}

// In this and the following wrappers the quoted name must match the native method exactly, as the
// compiler cannot check it.
void OrvanBridge::InitBanner(std::string_view adId, std::string_view openId, int param, int limit) {
  Init("initBanner", adId, openId, param, limit);
}
void OrvanBridge::ShowBanner(int param) {
  CallWithSlot("showBanner", param);
}
void OrvanBridge::CloseBanner(int param) {
  CallWithSlot("closeBanner", param);
}
void OrvanBridge::InitInterstitialAd(std::string_view adId, std::string_view openId, int param,
                                     int limit) {
  Init("initInterstitialAd", adId, openId, param, limit);
}
void OrvanBridge::ShowInterstitialAd(int param) {
  CallWithSlot("showInterstitialAd", param);
}
void OrvanBridge::InitRewardVideo(std::string_view adId, std::string_view openId, int param,
                                  int limit) {
  Init("initRewardVideo", adId, openId, param, limit);
}
void OrvanBridge::ShowRewardVideo(int param) {
  // Set before the call, so that a failure report for this video finds the flag up and shows the
  // toast.
  isRequestReward_ = true;
  CallWithSlot("showRewardVideo", param);
}
void OrvanBridge::InitNativeBanner(std::string_view adId, std::string_view openId, int param,
                                   int limit) {
  Init("initNativeBanner", adId, openId, param, limit);
}
void OrvanBridge::ShowNativeBanner(int param) {
  CallWithSlot("showNativeBanner", param);
}
void OrvanBridge::CloseNativeBanner(int param) {
  CallWithSlot("closeNativeBanner", param);
}
void OrvanBridge::InitNativePatch(std::string_view adId, std::string_view openId, int param,
                                  int limit) {
  Init("initNativePatch", adId, openId, param, limit);
}
void OrvanBridge::ShowNativePatch(int param) {
  CallWithSlot("showNativePatch", param);
}
void OrvanBridge::CloseNativePatch(int param) {
  CallWithSlot("closeNativePatch", param);
}
void OrvanBridge::InitNativeInterstitialAd(std::string_view adId, std::string_view openId,
                                           int param, int limit) {
  Init("initNativeInterstitialAd", adId, openId, param, limit);
}
void OrvanBridge::ShowNativeInterstitialAd(int param) {
  CallWithSlot("showNativeInterstitialAd", param);
}
void OrvanBridge::CloseNativeInterstitialAd(int param) {
  CallWithSlot("closeNativeInterstitialAd", param);
}
void OrvanBridge::InitSpecAd(std::string_view adId, std::string_view openId, int param, int limit) {
  Init("initSpecAd", adId, openId, param, limit);
}
void OrvanBridge::ShowSpecAd(int param) {
  CallWithSlot("showSpecAd", param);
}
void OrvanBridge::InitFullVideo(std::string_view adId, std::string_view openId, int param,
                                int limit) {
  Init("initFullVideo", adId, openId, param, limit);
}
void OrvanBridge::ShowFullVideo(int param) {
  CallWithSlot("showFullVideo", param);
}

void OrvanBridge::OnQuitGame() {
  if (native != nullptr) {
    native->Call("onQuitGame", {});
  }
}

// Also used by OnAdFailed to tell the player that a requested video did not come.
void OrvanBridge::ShowToast(std::string_view msg) {
  if (native == nullptr) {
    return;
  }
  const std::array<Argument, 1> arguments{msg};
  native->Call("showToast", arguments);
}

}  // namespace OrvanAdManager

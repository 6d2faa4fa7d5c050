// The ad SDK's reports against any bytes, through the whole way a phone's report takes: a
// message to "SDKManager" taken by the SDK bridge, its JSON checked, a callback raised, the ad
// manager acting on it. Nothing may crash or trip a sanitizer; a callback carries only a slot
// number; a report the parser accepts writes back into one it reads the same; game time is only
// ever frozen or running.
//
// Input: the first byte picks the message (onAdReady, onAdShow, onAdClick, onAdClose,
// onAdFailed, onAdComplete, or an unknown one); the rest is its argument.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/MemoryNativeBridge.h"
#include "engine/scene/Scene.h"
#include "game/ads/AdChannelAssets.h"
#include "game/ads/AdManager.h"
#include "game/ads/CallBackInfo.h"
#include "game/ads/OrvanBridge.h"

namespace {

using OrvanAdManager::AdManager;
using OrvanAdManager::CallBackInfo;
using OrvanAdManager::OrvanBridge;

constexpr const char* kMethods[] = {"onAdReady",  "onAdShow",     "onAdClick",   "onAdClose",
                                    "onAdFailed", "onAdComplete", "onAdWhatever"};

void CheckSlot(void*, const std::string& param) {
  if (param.empty() || param.size() > 9 ||
      param.find_first_not_of("0123456789") != std::string::npos) {
    std::abort();
  }
}

struct World {
  engine::Scene scene;
  engine::MemoryNativeBridge native;
  OrvanType::AdChannelAssets assets;
  OrvanBridge* bridge = nullptr;
  AdManager* manager = nullptr;

  World() {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    OrvanType::OrvanShowAD video;
    video.key = "video";
    video.showAdType = OrvanType::ShowAdType::showRewardVideo;
    video.param = 3;
    OrvanType::OrvanShowAD nat;
    nat.key = "nat";
    nat.showAdType = OrvanType::ShowAdType::showNativeInterstitialAd;
    nat.param = 2;
    nat.isPause = true;
    assets.channel = OrvanType::Channel::OPPO;
    assets.showAdList = {video, nat};
    scene.Build("Bridge", [&](engine::SceneObject& root) {
      bridge = &root.AddComponent<OrvanBridge>();
      bridge->native = &native;
    });
    scene.Build("AdManager", [&](engine::SceneObject& root) {
      manager = &root.AddComponent<AdManager>();
      manager->channel = OrvanType::Channel::OPPO;
      manager->channelAssets = &assets;
      manager->bridge = bridge;
    });
    for (OrvanBridge::CallBack* callBack :
         {&bridge->RewardCompleteCallBack, &bridge->InterstitialCloseCallBack,
          &bridge->NativeBannerCloseCallBack, &bridge->NativeInterstitialCloseCallBack,
          &bridge->NativePatchCloseCallBack}) {
      callBack->Subscribe(nullptr, &CheckSlot);
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World();
  if (size == 0) {
    return 0;
  }
  const std::string_view report(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string error;
  if (const auto info = CallBackInfo::Parse(report, error)) {
    const auto again = CallBackInfo::Parse(info->ToJson(), error);
    if (!again || again->type != info->type || again->param != info->param ||
        again->msg != info->msg || info->Slot() < 0) {
      std::abort();
    }
  } else if (error.empty()) {
    std::abort();  // a refusal always says why
  }
  // Keep ads waiting now and then, so closes and rewards find something to run.
  if (data[0] & 0x80) {
    world->manager->ShowAD((data[0] & 0x40) ? "nat" : "video", [] {});
  }
  world->native.Send(OrvanBridge::kObjectName, kMethods[(data[0] & 0x3F) % 7], std::string(report));
  world->scene.Step(0.05f);
  const float scale = world->scene.GetTime().TimeScale();
  if (scale != 0 && scale != 1) {
    std::abort();
  }
  return 0;
}

#pragma once

#include "engine/platform/NativeBridge.h"
#include "engine/scene/Scene.h"
#include "game/ads/AdChannelAssets.h"
#include "game/ads/AdManager.h"
#include "game/ads/OrvanBridge.h"

namespace testsupport {

// The request record of the native ad "nat" with none of the channel's locks: every request of
// it shows at once, as showNativeInterstitialAd(2).
inline OrvanType::AdChannelAssets NativeAdOnly() {
  OrvanType::OrvanShowAD nat;
  nat.key = "nat";
  nat.showAdType = OrvanType::ShowAdType::showNativeInterstitialAd;
  nat.param = 2;
  OrvanType::AdChannelAssets ads;
  ads.showAdList = {nat};
  return ads;
}

// An ad manager in `scene` on `ads`, speaking to the Java side through `native`; both outlive
// the scene's objects.
inline void BuildAdManager(engine::Scene& scene, engine::NativeBridge& native,
                           const OrvanType::AdChannelAssets& ads) {
  scene.Build("Ads", [&](engine::SceneObject& root) {
    auto& bridge = root.AddComponent<OrvanAdManager::OrvanBridge>();
    bridge.native = &native;
    auto& manager = root.AddComponent<OrvanAdManager::AdManager>();
    manager.channel = OrvanType::Channel::OPPO;
    manager.channelAssets = &ads;
    manager.bridge = &bridge;
  });
}

}  // namespace testsupport

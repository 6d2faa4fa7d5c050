#pragma once

#include "game/session/AdsBuilder.h"

namespace OrvanAdManager {
class OrvanTestAds;
class OrvanTestStatus;
}  // namespace OrvanAdManager

namespace Common {

// The ad test harness (--ad-test): the ad layer on its own, with a board of buttons that fire
// every kind of ad by hand — each request key of the channel (the rewarded video counts its
// coins), the banner wish on and off, the placeholder native banner, interstitial and patch of
// OrvanTestAds, the privacy policy and age tips, the back key — and a status line showing game
// time stop while a pausing ad is up.
class AdTestScene {
 public:
  static constexpr const char* kSceneName = "AdTest";
  static constexpr int kVideoCoins = 1000;

  struct Parts {
    AdsBuilder::Parts ads;
    OrvanAdManager::OrvanTestAds* harness = nullptr;
    OrvanAdManager::OrvanTestStatus* status = nullptr;
  };

  static Parts Build(engine::Scene& scene, const GameAssets& assets,
                     const OrvanType::OrvanAdSettings& settings,
                     const engine::PlatformServices& services);
};

}  // namespace Common

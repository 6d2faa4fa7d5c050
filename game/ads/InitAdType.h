#pragma once

#include <cstdint>

namespace OrvanType {

// The kind of an ad unit initialised with the SDK at start.
enum class InitAdType : int32_t {
  initBanner = 0,
  initInterstitialAd = 1,
  initNativeBanner = 2,
  initNativeInterstitialAd = 3,
  initRewardVideo = 4,
  initNativePatch = 5,
  initNativeInterstitialTemplate = 6,
  initNativeBannerTemplate = 7,
  initIcon = 8,
};

}  // namespace OrvanType

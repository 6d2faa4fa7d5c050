#pragma once

#include <cstdint>

namespace OrvanType {

// What an ad request does when it passes.
enum class ShowAdType : int32_t {
  showBanner = 0,
  closeBanner = 1,
  showNativeBanner = 2,
  showNativeBannerTemplate = 3,
  closeNativeBanner = 4,
  closeNativeBannerTemplate = 5,
  showInterstitialAd = 6,
  showRewardVideo = 7,
  showNativeInterstitialAd = 8,
  showSplashAd = 9,
  showNativePatch = 10,
  closeNativePatch = 11,
  showNativeInterstitialTemplate = 12,
  showIcon = 13,
};

// The kinds whose close report ends a time freeze: the only ones that may pause the game.
constexpr bool IsInterstitial(ShowAdType type) {
  return type == ShowAdType::showInterstitialAd || type == ShowAdType::showNativeInterstitialAd ||
         type == ShowAdType::showNativeInterstitialTemplate;
}

}  // namespace OrvanType

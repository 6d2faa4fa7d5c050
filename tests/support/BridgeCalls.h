#pragma once

#include <string>
#include <vector>

#include "game/ads/OrvanBridge.h"

namespace testsupport {

// Calls every operation of the SDK bridge once, with arguments that tell them apart (a toast in
// Chinese with a character beyond the 16-bit range).
inline void CallEveryBridgeOperation(OrvanAdManager::OrvanBridge& bridge) {
  bridge.InitBanner("b-1", "open", 0, -1);
  bridge.InitInterstitialAd("i-1", "", 1, 2);
  bridge.InitRewardVideo("v-1", "o", 3, -1);
  bridge.InitNativeBanner("NativeBanner1_nb", "o", 4, -1);
  bridge.InitNativePatch("NativePatch_np", "o", 5, -1);
  bridge.InitNativeInterstitialAd("NativeStyle2_ni", "o", 6, -1);
  bridge.InitSpecAd("icon", "o", 7, -1);
  bridge.InitFullVideo("full", "o", 8, -1);
  bridge.ShowBanner(0);
  bridge.CloseBanner(0);
  bridge.ShowInterstitialAd(1);
  bridge.ShowRewardVideo(3);
  bridge.ShowNativeBanner(4);
  bridge.CloseNativeBanner(4);
  bridge.ShowNativePatch(5);
  bridge.CloseNativePatch(5);
  bridge.ShowNativeInterstitialAd(6);
  bridge.CloseNativeInterstitialAd(6);
  bridge.ShowSpecAd(7);
  bridge.ShowFullVideo(8);
  bridge.OnQuitGame();
  bridge.ShowToast("广告加载失败 🎬");
}

// What the Java side receives from CallEveryBridgeOperation, one call a line, in order.
inline std::vector<std::string> EveryBridgeOperationCall() {
  return {"initBanner(b-1,open,0,-1)",
          "initInterstitialAd(i-1,,1,2)",
          "initRewardVideo(v-1,o,3,-1)",
          "initNativeBanner(NativeBanner1_nb,o,4,-1)",
          "initNativePatch(NativePatch_np,o,5,-1)",
          "initNativeInterstitialAd(NativeStyle2_ni,o,6,-1)",
          "initSpecAd(icon,o,7,-1)",
          "initFullVideo(full,o,8,-1)",
          "showBanner(0)",
          "closeBanner(0)",
          "showInterstitialAd(1)",
          "showRewardVideo(3)",
          "showNativeBanner(4)",
          "closeNativeBanner(4)",
          "showNativePatch(5)",
          "closeNativePatch(5)",
          "showNativeInterstitialAd(6)",
          "closeNativeInterstitialAd(6)",
          "showSpecAd(7)",
          "showFullVideo(8)",
          "onQuitGame()",
          "showToast(广告加载失败 🎬)"};
}

}  // namespace testsupport

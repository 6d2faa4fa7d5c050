#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SceneObject;
}

namespace OrvanAdManager {

// Lets a developer see where native ads would appear without the SDK: placeholder pictures in
// three prepared screen objects (a native banner, a native interstitial whose child "Panel"
// holds the picture, a native patch), shown and closed by hand. Closing the placeholder
// interstitial reports its close to the ad manager exactly as the bridge would, so completions
// and time freezes can be tried out.
class OrvanTestAds : public engine::Component {
 public:
  static constexpr const char* kObjectName = "OrvanTestAds";

  int nowNativeInterstitialParam = 0;
  engine::Ref<engine::SceneObject> nativeBanner;
  engine::Ref<engine::SceneObject> nativeInterstitial;
  engine::Ref<engine::SceneObject> nativePatch;
  std::vector<std::string> ads;  // placeholder pictures (icon names); pictures 0 to 3 are used

  void ShowNativeBanner();
  void ShowNativeInterstitial(int param);
  void ShowNativePatch();
  void CloseNativeBanner();
  void CloseNativePatch();
  void CloseNativeInterstitial();
  void PlayVideo();

 protected:
  void Start() override;

 private:
  // Gives the image of `target` a picture drawn from ads[0..3].
  void RandomPicture(engine::SceneObject& target);
};

}  // namespace OrvanAdManager

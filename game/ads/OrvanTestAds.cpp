/*
 * Shows and hides placeholder native ads by hand. Each show method switches its object off, gives
 * it a random picture and switches it on again, so a repeated show also passes through the
 * inactive state. Closing the interstitial tells the ad manager, using the parameter kept from the
 * last show.
 */
#include "game/ads/OrvanTestAds.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/ads/AdManager.h"

namespace OrvanAdManager {

// If the scene lookup by name finds another object, this one destroys its own owner, leaving the
// one found.
void OrvanTestAds::Start() {
  engine::SceneObject* existing = GetScene().Find(kObjectName);
  if (existing != nullptr && existing != &Owner()) {
    GetScene().Destroy(Owner());
  }
}

// With no image or fewer than four pictures the target keeps the picture it has.
void OrvanTestAds::RandomPicture(engine::SceneObject& target) {
  auto* image = target.GetComponent<engine::UiImage>();
  if (image == nullptr || ads.size() < 4) {
    return;
  }
  image->SetIcon(ads[static_cast<size_t>(engine::Random::Global().Range(0, 4))]);
}

void OrvanTestAds::ShowNativeBanner() {
  if (!nativeBanner) {
    return;
  }
  nativeBanner->SetActive(false);
  const glm::vec2 screen = GetScene().Service<engine::UiEventSystem>().View().screenSize;
  auto* rect = nativeBanner->GetComponent<engine::UiRect>();
  // Only landscape screens move the banner to the bottom centre at a fixed size; otherwise its
  // prepared layout stays.
  if (screen.x > screen.y && rect != nullptr) {
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->SetSizeDelta({1000, 150});
  }
  RandomPicture(*nativeBanner);
  nativeBanner->SetActive(true);
}

void OrvanTestAds::ShowNativeInterstitial(int param) {
  // Stored before the check for the object, so that a later close reports the right parameter even
  // without a placeholder.
  nowNativeInterstitialParam = param;
  if (!nativeInterstitial) {
    return;
  }
  nativeInterstitial->SetActive(false);
  if (engine::SceneObject* panel = nativeInterstitial->Find("Panel")) {
    RandomPicture(*panel);
  }
  nativeInterstitial->SetActive(true);
}

void OrvanTestAds::ShowNativePatch() {
  if (!nativePatch) {
    return;
  }
  nativePatch->SetActive(false);
  RandomPicture(*nativePatch);
  nativePatch->SetActive(true);
}

void OrvanTestAds::CloseNativeBanner() {
  if (nativeBanner) {
    nativeBanner->SetActive(false);
  }
}

void OrvanTestAds::CloseNativePatch() {
  if (nativePatch) {
    nativePatch->SetActive(false);
  }
}

void OrvanTestAds::CloseNativeInterstitial() {
  if (nativeInterstitial) {
    nativeInterstitial->SetActive(false);
  }
  // The close is reported even when no placeholder was up.
  if (AdManager* manager = AdManager::InstanceOf(GetScene())) {
    manager->NativeInterstitialClose(std::to_string(nowNativeInterstitialParam));
  }
}

void OrvanTestAds::PlayVideo() {
  engine::Log::Info("播放");
}

}  // namespace OrvanAdManager

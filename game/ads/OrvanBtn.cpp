/*
 * Ties a publisher button to its action: the privacy policy, the age tips or an ad request. Start
 * wires the click, Tap serves collider taps, and both end in Act, while OnEnable requests its ad
 * directly.
 */
#include "game/ads/OrvanBtn.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "game/ads/AdManager.h"
#include "game/ads/OrvanTools.h"

namespace OrvanAdManager {

using OrvanType::BtnType;

// With no ad manager a store-bound button cannot be matched, so the caller decides: Start passes
// false and wires no click, OnEnable passes true and still requests.
bool OrvanBtn::OfThisStore(bool withoutManager) const {
  const AdManager* manager = AdManager::InstanceOf(GetScene());
  if (channel == OrvanType::Channel::NONE) {
    return true;
  }
  return manager == nullptr ? withoutManager : manager->channel == channel;
}

void OrvanBtn::Start() {
  if (!OfThisStore(false)) {
    Owner().SetActive(isActive);
    return;
  }
  if (useType != OrvanType::UseType::BUTTON) {
    return;
  }
  auto* button = Owner().GetComponent<engine::UiButton>();
  if (button == nullptr) {
    button = &Owner().AddComponent<engine::UiButton>();
  }
  button->OnClicked().AddListener([this] { Act(); });
}

void OrvanBtn::OnEnable() {
  if (btnType == BtnType::ACCOMPANYING && OfThisStore(true)) {
    RequestAd();
  }
}

void OrvanBtn::Tap() {
  if (useType == OrvanType::UseType::COLLISION) {
    Act();
  }
}

void OrvanBtn::Act() {
  switch (btnType) {
    case BtnType::AGE:
      OrvanTools::Send(GetScene(), "ShowAgeAppropriateTips");
      break;
    case BtnType::PRIVACY:
      OrvanTools::Send(GetScene(), "ShowPrivacyPolicy");
      break;
    case BtnType::AD_CLICK_EVENT:
      RequestAd();
      break;
    case BtnType::ACCOMPANYING:
      break;
  }
}

void OrvanBtn::RequestAd() {
  AdManager::Completion completion;
  if (!callBack.empty()) {
    // The key is copied into the lambda, so the completion does not need this button to exist
    // still.
    completion = [second = callBack] { AdManager::Request(second); };
  }
  AdManager::Request(key, std::move(completion));
}

}  // namespace OrvanAdManager

#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/ads/BtnType.h"
#include "game/ads/Channel.h"

namespace OrvanAdManager {

// A publisher button on any UI element (or a tapped 3D object): it opens the privacy policy or
// the age tips, or requests an ad, optionally only in the builds of one store.
//
// - First frame: a button of another store (its channel neither NONE nor the ad manager's) is
//   only shown or hidden by `isActive` and does nothing else. A BUTTON gets a UI button (one is
//   added if missing) whose click acts by `btnType`.
// - When enabled: an ACCOMPANYING button of this store (or with no ad manager) requests `key`.
// - Tap(): what a tap on a COLLISION button's collider does; it acts by `btnType` whatever the
//   store.
// An ad request's completion requests `callBack` when it is set.
class OrvanBtn : public engine::Component {
 public:
  OrvanType::Channel channel = OrvanType::Channel::NONE;
  bool isActive = true;
  OrvanType::BtnType btnType = OrvanType::BtnType::AGE;
  OrvanType::UseType useType = OrvanType::UseType::BUTTON;
  std::string key;
  std::string callBack;

  void Tap();

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void Act();
  void RequestAd();
  bool OfThisStore(bool withoutManager) const;
};

}  // namespace OrvanAdManager

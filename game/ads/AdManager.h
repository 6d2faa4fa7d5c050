#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"

namespace OrvanAdManager {

// The one ad manager of the app. Game code asks it for an ad by a short key ("ico", "nat",
// "nat1", "video", the banner "ban") and, for a rewarded video, passes the reward as the
// completion; the channel's request records decide whether the request shows now, later or
// not at all.
//
// With ads switched off (--no-ads) no manager exists and Instance() is null: callers go
// through Request() and RequestBanner(), which then run the completion at once, as a build
// without an ad channel does.
class AdManager : public engine::Component {
 public:
  using Completion = std::function<void()>;

  // The manager; null before it is created, after it is gone and when ads are off.
  static AdManager* Instance();

  // Asks for the ad of `key`. Without a channel the completion (if any) runs at once.
  void ShowAD(const std::string& key, Completion completion = {});
  // Sets the banner wish: `able` true shows (and keeps refreshing) the banner of `key`.
  void ShowBannerAble(const std::string& key, bool able);

  // ShowAD on the instance; with no instance the completion runs at once.
  static void Request(const std::string& key, Completion completion = {});
  // ShowBannerAble on the instance; with no instance nothing happens.
  static void RequestBanner(const std::string& key, bool able);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline AdManager* instance_ = nullptr;
};

}  // namespace OrvanAdManager

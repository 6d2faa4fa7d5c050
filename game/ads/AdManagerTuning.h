#pragma once

#include <span>

#include "game/ads/Channel.h"
#include "game/core/Tunable.h"

namespace OrvanAdManager {

// What the ad manager is tuned with: the store channel and the switches and times of
// ads/settings.json. The settings derive from it and so does the manager, which is tuned by
// copying it whole. The numbers and switches are declared once, in Table(); the channel is
// required by the file and read by name, its default (no ads) standing until then.
struct AdManagerTuning {
  OrvanType::Channel channel = OrvanType::Channel::NONE;
  bool isRefresh;
  float setBannerIntervalTime;
  bool isLog;
  // A pausing interstitial whose close never comes is taken as closed after this many real
  // seconds (0: wait for ever), so a silent SDK cannot leave the game frozen.
  float pauseTimeout;

  AdManagerTuning();
  static std::span<const Common::Tunable<AdManagerTuning>> Table();
};

}  // namespace OrvanAdManager

#pragma once

#include <string>

#include "game/ads/Channel.h"
#include "game/ads/InitAdType.h"

namespace Common {
class AssetReader;
}

namespace OrvanType {

// One ad unit initialised with the SDK at start. Each unit is a file under
// ads/Init/<CHANNEL>/; the folder sets `channel` (the store subclass of the unit).
struct AdData {
  Channel channel = Channel::NONE;
  InitAdType adType = InitAdType::initNativeBanner;
  std::string openId;  // second identifier passed to the SDK
  int param = 0;       // slot: the number requests and callbacks name this unit by
  int limit = -1;      // passed to the SDK unchanged
  std::string style;   // style tag, part of a native unit's identifier
  std::string adId;    // the unit's identifier at the SDK

  // Reads one unit file of `channel`'s folder.
  static AdData Read(Common::AssetReader& file, Channel channel);
};

}  // namespace OrvanType

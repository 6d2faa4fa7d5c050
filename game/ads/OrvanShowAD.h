#pragma once

#include <string>

#include "game/ads/ShowAdType.h"

namespace Common {
class AssetReader;
}

namespace OrvanType {

// The rules of one ad request key: first-request lock, skipped requests between shows,
// cooldown, delay, automatic re-requests and the banner wished for on a scene. Each record is a
// file under ads/Req/<CHANNEL>/.
struct OrvanShowAD {
  bool isFirst = true;      // false: the first request of the key is swallowed
  bool isInterval = false;  // skip `interval` requests between two shows
  int interval = 0;
  ShowAdType showAdType = ShowAdType::showBanner;
  bool stopInterval = false;  // after the first skip series, stop skipping for good
  int param = 0;              // slot of the ad unit to show
  bool isPause = false;       // freeze game time while the ad is on screen (interstitials only)
  bool isCD = false;          // enforce a cooldown of CDTime seconds between two shows
  int CDTime = 0;
  bool stopCDTime = false;   // after the first show past an expired cooldown, stop cooling down
  bool isDealyTime = false;  // delay a passing request by delayTime seconds of game time
  int delayTime = 0;
  bool isRefresh = false;  // re-request the key every refreshTime seconds
  int refreshTime = 0;
  bool isRemoveKey = false;  // a passing request stops removeKey's re-requests
  std::string removeKey;
  std::string key;                       // the request key
  bool isBannerRefreshForScene = false;  // wished for when the scene `sceneName` loads
  std::string sceneName;

  // Reads one request file.
  static OrvanShowAD Read(Common::AssetReader& file);
};

}  // namespace OrvanType

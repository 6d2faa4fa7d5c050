#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/ads/AdData.h"
#include "game/ads/Channel.h"
#include "game/ads/OrvanShowAD.h"

namespace Common {
class AssetErrors;
}

namespace OrvanType {

// The ad configuration of one store channel: the ad units of ads/Init/<CHANNEL>/ and the
// request records of ads/Req/<CHANNEL>/, each in file-name order, with the file each came from.
struct AdChannelAssets {
  Channel channel = Channel::NONE;
  std::vector<AdData> adParam;
  std::vector<OrvanShowAD> showAdList;
  std::vector<std::string> adParamFiles;
  std::vector<std::string> showAdFiles;

  // The first request record whose key is `key`; null when none.
  const OrvanShowAD* SearchAdParam(std::string_view key) const;
  const AdData* FindUnit(int slot) const;

  // Checks the records against each other: unique slots and keys, every request's slot is a
  // unit of the channel, every removeKey is a key, and "video" is a rewarded video.
  void Check(Common::AssetErrors& errors) const;
};

}  // namespace OrvanType

/*
 * Finds ad records by linear search and checks one channel's records against each other, adding a
 * message for each problem instead of stopping at the first. The check pairs adParam with
 * adParamFiles and showAdList with showAdFiles by index, so each file list must be as long as its
 * record list.
 */
#include "game/ads/AdChannelAssets.h"

#include "game/core/AssetErrors.h"
#include "game/core/AssetReader.h"

namespace OrvanType {

using Common::AssetReader;

// The pointer leads into showAdList, so it is good only until that vector changes.
const OrvanShowAD* AdChannelAssets::SearchAdParam(std::string_view key) const {
  for (const OrvanShowAD& request : showAdList) {
    if (request.key == key) {
      return &request;
    }
  }
  return nullptr;
}

const AdData* AdChannelAssets::FindUnit(int slot) const {
  for (const AdData& unit : adParam) {
    if (unit.param == slot) {
      return &unit;
    }
  }
  return nullptr;
}

namespace {

// Kinds that do nothing at the SDK, so their slot names no unit.
bool NeedsUnit(ShowAdType type) {
  // Closing kinds other than the template one still need a unit, because their bridge call passes
  // the slot as well.
  return type != ShowAdType::showNativeBannerTemplate &&
         type != ShowAdType::closeNativeBannerTemplate && type != ShowAdType::showSplashAd;
}

}  // namespace

void AdChannelAssets::Check(Common::AssetErrors& errors) const {
  for (std::size_t i = 0; i < adParam.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (adParam[j].param == adParam[i].param) {
        errors.Add(adParamFiles[i], "field \"param\" " + std::to_string(adParam[i].param) +
                                        " is the slot of " + adParamFiles[j] +
                                        " too; each unit needs its own slot");
        // One message per file is enough: if three units use slot 3, the second and the third are
        // each reported against the first.
        break;
      }
    }
  }
  for (std::size_t i = 0; i < showAdList.size(); ++i) {
    const OrvanShowAD& request = showAdList[i];
    for (std::size_t j = 0; j < i; ++j) {
      if (showAdList[j].key == request.key) {
        errors.Add(showAdFiles[i], "field \"key\" " + AssetReader::Quote(request.key) +
                                       " is the key of " + showAdFiles[j] +
                                       " too; only the first would ever be used");
        break;
      }
    }
    if (NeedsUnit(request.showAdType) && FindUnit(request.param) == nullptr) {
      errors.Add(showAdFiles[i], "field \"param\" " + std::to_string(request.param) +
                                     " is the slot of no ad unit of this channel");
    }
    // An empty removeKey passes even with isRemoveKey set.
    if (request.isRemoveKey && !request.removeKey.empty() &&
        SearchAdParam(request.removeKey) == nullptr) {
      errors.Add(showAdFiles[i], "field \"removeKey\" " + AssetReader::Quote(request.removeKey) +
                                     " is the key of no request of this channel");
    }
    if (request.key == "video" && request.showAdType != ShowAdType::showRewardVideo) {
      errors.Add(showAdFiles[i],
                 "key \"video\" pays the coin reward, so \"showAdType\" must be "
                 "\"showRewardVideo\"");
    }
  }
}

}  // namespace OrvanType

/*
 * Looks up a channel's ad assets by linear search; the pointer leads into `ads`.
 */
#include "game/session/GameAssets.h"

namespace Common {

const OrvanType::AdChannelAssets* GameAssets::Ads(OrvanType::Channel channel) const {
  for (const OrvanType::AdChannelAssets& assets : ads) {
    if (assets.channel == channel) {
      return &assets;
    }
  }
  return nullptr;
}

}  // namespace Common

/*
 * Picks a look by channel; the indices must follow the order of `kStoreLooks`, and any other
 * channel gets `config`.
 */
#include "game/ads/OrvanPanelLooks.h"

namespace OrvanType {

const OrvanPanelConfig& OrvanPanelLooks::ForChannel(Channel channel) const {
  switch (channel) {
    case Channel::HUAWEI:
      return configs[0];
    case Channel::XIAOMI:
      return configs[1];
    case Channel::VIVO:
      return configs[2];
    case Channel::OPPO:
      return configs[3];
    default:
      return config;
  }
}

}  // namespace OrvanType

/*
 * Picks a panel's look by channel and fills all five looks with the same texts.
 */
#include "game/ads/OrvanPanelLooks.h"

namespace OrvanType {

// The indices follow kStoreLooks, so the two must change together. The reference points into this
// object.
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

void OrvanPanelLooks::UseTexts(const std::string& content, const std::string& linkText) {
  for (OrvanPanelConfig* look : {&configs[0], &configs[1], &configs[2], &configs[3], &config}) {
    look->content = content;
    look->linkText = linkText;
  }
}

}  // namespace OrvanType

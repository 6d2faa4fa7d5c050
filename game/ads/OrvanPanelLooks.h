#pragma once

#include <array>
#include <string>

#include "game/ads/Channel.h"
#include "game/ads/OrvanPanelConfig.h"

namespace OrvanType {

// Every look of one publisher panel: the per-store configs in the order the panel indexes them
// (HUAWEI, XIAOMI, VIVO, OPPO) and the default look every other channel keeps. Loaded from
// panels/<Panel>/{HUAWEI,XIAOMI,VIVO,OPPO,Default}.json.
struct OrvanPanelLooks {
  static constexpr std::array<const char*, 4> kStoreLooks{"HUAWEI", "XIAOMI", "VIVO", "OPPO"};

  std::array<OrvanPanelConfig, 4> configs;
  OrvanPanelConfig config;

  // The look a build for `channel` uses.
  const OrvanPanelConfig& ForChannel(Channel channel) const;
  // Gives every look the panel's body text and its link's label.
  void UseTexts(const std::string& content, const std::string& linkText);
};

}  // namespace OrvanType

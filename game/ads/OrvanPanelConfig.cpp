#include "game/ads/OrvanPanelConfig.h"

#include "game/ads/AdEnumNames.h"
#include "game/core/AssetReader.h"

namespace OrvanType {

using Common::Need;

OrvanPanelConfig OrvanPanelConfig::Read(Common::AssetReader& file) {
  constexpr int kMaxInset = 4096;
  OrvanPanelConfig config;
  file.Text("content", config.content, Need::Required, false);
  file.AssetPath("close", config.close, Need::Required);
  file.AssetPath("panel", config.panel, Need::Required);
  file.Int("top", config.top, Need::Optional, 0, kMaxInset);
  file.Int("bottom", config.bottom, Need::Optional, 0, kMaxInset);
  file.Int("right", config.right, Need::Optional, 0, kMaxInset);
  file.Int("left", config.left, Need::Optional, 0, kMaxInset);
  file.Enum("color", config.color, Common::EnumNames::kOrvanWordColor, Need::Optional);
  return config;
}

}  // namespace OrvanType

/*
 * Reads one panel look from a JSON object through an AssetReader. Problems go to the reader's
 * error collector and reading carries on, so a look is returned even when fields were bad. The
 * body text and link label are not read here.
 */
#include "game/ads/OrvanPanelConfig.h"

#include "engine/platform/UrlOpener.h"
#include "game/ads/AdEnumNames.h"
#include "game/core/AssetReader.h"

namespace OrvanType {

using Common::Need;

OrvanPanelConfig OrvanPanelConfig::Read(Common::AssetReader& file) {
  constexpr int kMaxInset = 4096;
  OrvanPanelConfig config;
  file.AssetPath("close", config.close, Need::Required);
  file.AssetPath("panel", config.panel, Need::Required);
  file.Int("top", config.top, Need::Optional, 0, kMaxInset);
  file.Int("bottom", config.bottom, Need::Optional, 0, kMaxInset);
  file.Int("right", config.right, Need::Optional, 0, kMaxInset);
  file.Int("left", config.left, Need::Optional, 0, kMaxInset);
  file.Enum("color", config.color, Common::EnumNames::kOrvanWordColor, Need::Optional);
  // Vector2 has already stored the size when this check runs, so an out-of-range size is reported
  // but stays in the returned config. A missing size passes with the default.
  if (file.Vector2("size", config.size, Need::Optional) &&
      (config.size.x < 1 || config.size.y < 1 || config.size.x > 8192 || config.size.y > 8192)) {
    file.FieldProblem("size", "must be between 1 and 8192 canvas units each way");
  }
  file.Colour("panelColor", config.panelColor, Need::Optional);
  file.Colour("closeColor", config.closeColor, Need::Optional);
  if (file.Text("link", config.link, Need::Optional) && !config.link.empty() &&
      !engine::UrlOpener::IsAllowed(config.link)) {
    file.FieldProblem("link", "must be an https://, http:// or market:// link");
  }
  return config;
}

}  // namespace OrvanType

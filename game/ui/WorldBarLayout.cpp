/*
 * Reads a bar's sizes from its asset entry over the values already in `out`, so a missing field
 * keeps what was there.
 */
#include "game/ui/WorldBarLayout.h"

#include <string_view>

#include "game/core/AssetReader.h"

namespace UserInterface {

namespace {

using Common::AssetReader;
using Common::Need;

constexpr float kMaxCanvasUnits = 4000;

void ReadSize(AssetReader& entry, std::string_view key, glm::vec2& out) {
  // Read into a copy so that a rejected pair changes neither axis: [0, 80] leaves the old width
  // and height.
  glm::vec2 size = out;
  if (!entry.Vector2(key, size, Need::Optional)) {
    return;
  }
  // Written as a negated "in range" test so that NaN, which fails every comparison, is rejected
  // too.
  if (!(size.x >= 1 && size.y >= 1 && size.x <= kMaxCanvasUnits && size.y <= kMaxCanvasUnits)) {
    entry.FieldProblem(key, "must be between 1 and 4000 canvas units on both axes");
    return;
  }
  out = size;
}

}  // namespace

void WorldBarLayout::Read(AssetReader& entry, WorldBarLayout& out) {
  entry.Float("Scale", out.scale, Need::Optional, 0.001f, 0.1f);
  ReadSize(entry, "Size", out.size);
  ReadSize(entry, "PanelSize", out.panel);
  ReadSize(entry, "ButtonSize", out.button);
  ReadSize(entry, "MeterSize", out.meter);
  entry.Float("IconSize", out.icon, Need::Optional, 1.0f, kMaxCanvasUnits);
  entry.Float("TitleFont", out.titleFont, Need::Optional, 4.0f, 400.0f);
  entry.Float("NumberFont", out.numberFont, Need::Optional, 4.0f, 400.0f);
}

}  // namespace UserInterface

#pragma once

#include <glm/vec2.hpp>

namespace Common {
class AssetReader;
}

namespace UserInterface {

// The sizes of a world-space bar over a building or an enemy, read from the bar's entry in the
// scene files: how big one canvas unit is in the world, the bar's own size and that of its
// parts, and its fonts. Sizes and fonts are in canvas units; a bar's builder places the parts
// from them.
//
//   {"Scale": 0.014, "Size": [w, h], "PanelSize": [w, h], "ButtonSize": [w, h],
//    "MeterSize": [w, h], "IconSize": side, "TitleFont": size, "NumberFont": size}
// Every field is optional (the defaults below); what a bar has no part for is left unread.
struct WorldBarLayout {
  float scale = 0.01f;        // world units per canvas unit
  glm::vec2 size{320, 220};   // the whole bar
  glm::vec2 panel{240, 100};  // the upgrade panel that opens with the hero in the zone
  glm::vec2 button{220, 80};  // the upgrade button, on the panel
  glm::vec2 meter{280, 34};   // a hit-point or shots meter
  float icon = 52;            // an icon's side (the product, the coin on the button)
  float titleFont = 34;       // name and level
  float numberFont = 40;      // price, stock, hit points, bonus

  // Reads the fields `entry` has; a value out of range is reported there and the default kept.
  static void Read(Common::AssetReader& entry, WorldBarLayout& out);
};

}  // namespace UserInterface

#pragma once

#include <string>

#include "game/ads/OrvanWordColor.h"

namespace Common {
class AssetReader;
}

namespace OrvanType {

// The look of a publisher panel (privacy policy or age tips) for one store: its text, pictures,
// the insets of its text area and the text colour.
struct OrvanPanelConfig {
  std::string content;  // the panel's body text
  std::string close;    // close-button picture
  std::string panel;    // background picture
  int top = 0;          // insets of the text area, in pixels
  int bottom = 0;
  int right = 0;
  int left = 0;
  OrvanWordColor color = OrvanWordColor::BLACK;

  // Reads one panel config file.
  static OrvanPanelConfig Read(Common::AssetReader& file);
};

}  // namespace OrvanType

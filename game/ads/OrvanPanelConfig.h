#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Color.h"
#include "game/ads/OrvanWordColor.h"

namespace Common {
class AssetReader;
}

namespace OrvanType {

// The look of a publisher panel (privacy policy or age tips) for one store: its text (from the
// language tables, OrvanPanelLooks::UseTexts), pictures, the insets of its text area and the text
// colour.
struct OrvanPanelConfig {
  std::string content;  // the panel's body text
  std::string close;    // close-button picture
  std::string panel;    // background picture
  int top = 0;          // insets of the text area, in pixels
  int bottom = 0;
  int right = 0;
  int left = 0;
  OrvanWordColor color = OrvanWordColor::BLACK;
  // How the pictures are drawn: the background's size (its native size, in canvas units) and
  // colour, the close button's colour.
  glm::vec2 size{1200, 800};
  engine::Color panelColor = engine::Color::White();
  engine::Color closeColor{0.4f, 0.4f, 0.4f, 1};
  // A link the panel offers (the full policy online), opened by the platform's URL opener;
  // only "https://", "http://" and "market://" links are accepted. Empty: none.
  std::string link;
  std::string linkText;  // the link's label (from the language tables)

  // Reads one panel config file.
  static OrvanPanelConfig Read(Common::AssetReader& file);
};

}  // namespace OrvanType

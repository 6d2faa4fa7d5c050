#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class UiCanvas;
class UiRect;
}  // namespace engine

namespace UserInterface {

// Places the HUD's pieces for the size its canvas has in canvas units (the window's size over
// the canvas's scale, which holds the player's interface scale), so that none covers another at
// any window shape the game allows:
//
//   left column     the resource counters (their own column, from the top)
//   right column    the settings button, the coin button, the reload gauge, each below the one
//                   before (the coin button and the gauge keep their place by the middle of the
//                   screen's height while there is room)
//   middle band     between the columns: the progress bar (or the tutorial's hint, which is
//                   never shown with it) with the day badge left of it and the resource of the
//                   day right of the bar or, where the band is too narrow for that row, the two
//                   badges under it; the day and invasion banner in the bar's place (the bar
//                   is hidden while it shows), so it covers none of the island's bars
//   settings window between the middle band's first row (the tutorial's hint stays readable
//                   over it) and the banner ad's place at the bottom, made smaller where that
//                   room is less than its size
//
// The pieces keep their sizes while the band is wide enough and shrink to its width where it
// is not; what is inside them is laid out to fill them. The canvas's minimum size (UiCanvas)
// keeps the band wide enough for that. Laid out again in the late step whenever the canvas's
// size changes (allocates nothing).
class HudLayout : public engine::Component {
 public:
  struct Sizes {
    glm::vec2 progress{820, 64};
    glm::vec2 banner{720, 160};
    glm::vec2 hint{1100, 120};
    glm::vec2 resourceOfTheDay{220, 80};
    glm::vec2 settings{110, 110};
    glm::vec2 day{220, 76};
    glm::vec2 coin{250, 100};
    glm::vec2 gauge{190, 190};
  };
  static constexpr float kEdge = 30;           // from the screen's edge to the columns' pieces
  static constexpr float kGap = 16;            // between pieces
  static constexpr float kTop = 8;             // from the top to the middle band's first row
  static constexpr float kLeft = 290;          // the counters' column's width and its margin
  static constexpr float kRight = 300;         // the right column's width and its margin
  static constexpr float kNarrowest = 480;     // the bar's and the hint's least width in one row
  static constexpr float kIconAdRoom = 240;    // under the settings button: the icon ad's place
  static constexpr float kBannerAdRoom = 170;  // over the bottom edge: the banner ad's place

  engine::Ref<engine::UiCanvas> canvas;
  engine::Ref<engine::UiRect> progress;
  engine::Ref<engine::UiRect> banner;
  engine::Ref<engine::UiRect> hint;
  engine::Ref<engine::UiRect> resourceOfTheDay;
  engine::Ref<engine::UiRect> settings;
  engine::Ref<engine::UiRect> day;
  engine::Ref<engine::UiRect> coin;
  engine::Ref<engine::UiRect> gauge;
  engine::Ref<engine::UiRect> settingsFrame;   // placed and scaled here
  engine::Ref<engine::UiRect> settingsWindow;  // inside the frame, at its own size
  Sizes sizes;

  // Places every piece for a canvas of `size` canvas units.
  void Arrange(glm::vec2 size);
  glm::vec2 ArrangedFor() const { return arranged_; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void ArrangeBand(glm::vec2 size);
  void ArrangeRight(glm::vec2 size);
  void ArrangeSettings(glm::vec2 size);

  glm::vec2 arranged_{0, 0};
};

}  // namespace UserInterface

#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/UiText.h"

namespace Castle {
class UpgradeBar;
}
namespace engine {
class SceneObject;
class UiButton;
class UiImage;
class UiSlider;
}  // namespace engine

namespace Common {

// Pieces of the world-space bars over the buildings and the enemies: a world canvas, panels,
// texts, a hit-point slider, icons and a button, each on its own object.
class WorldBarBuilder {
 public:
  // A world canvas of `size` canvas units, `worldUnitsPerUnit` world units each; with
  // `faceCamera` it is drawn turned to the camera.
  static engine::SceneObject& Canvas(engine::SceneObject& parent, const std::string& name,
                                     glm::vec2 size, float worldUnitsPerUnit,
                                     bool faceCamera = true);
  // A rectangle anchored at `anchor` of its parent, drawn in `color` (transparent: none).
  static engine::SceneObject& Panel(engine::SceneObject& parent, const std::string& name,
                                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                    const engine::Color& color);
  static engine::UiText& Text(engine::SceneObject& parent, const std::string& name,
                              glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
                              const engine::Color& color);
  static engine::UiText& Text(engine::SceneObject& parent, const std::string& name,
                              glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
                              const engine::Color& color, engine::UiText::Align align);
  // A bar on `background` filled in `fill`, full at first.
  static engine::UiSlider& Slider(engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                                  glm::vec2 size, const engine::Color& background,
                                  const engine::Color& fill);
  // A button named `name` (scripts, tests and the gamepad's navigation find it by it).
  static engine::UiButton& Button(engine::SceneObject& parent, const std::string& name,
                                  glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                  const engine::Color& color);
  // An icon (named after it when no name is given).
  static engine::UiImage& Icon(engine::SceneObject& parent, const std::string& icon,
                               glm::vec2 anchor, glm::vec2 position, float size,
                               const std::string& name = "");
  // What an upgrade button of `size` shows, in a row: the coin (`coinIcon`, `icon` wide), the
  // price between it and the mark, and at the right end the mark, an up arrow or, while the
  // button is locked, a padlock (in the place of the arrow, clear of the price). Fills the
  // bar's `upgradeCost`, `upgradeMark` and `lockMark`.
  static void PriceRow(engine::SceneObject& button, glm::vec2 size, const std::string& coinIcon,
                       float icon, float fontSize, const engine::Color& color,
                       Castle::UpgradeBar& bar);
};

}  // namespace Common

#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Color.h"

namespace engine {
class SceneObject;
class UiButton;
class UiSlider;
class UiText;
}  // namespace engine

namespace Common {

// Pieces of the world-space bars over the castle, the towers and the enemies: a camera-facing
// canvas, panels, texts, a hit-point slider and a button, each on its own object.
class WorldBarBuilder {
 public:
  // A camera-facing world canvas of `size` canvas units (0.01 world units each).
  static engine::SceneObject& Canvas(engine::SceneObject& parent, const std::string& name,
                                     glm::vec2 size);
  // A rectangle anchored at `anchor` of its parent, drawn in `color` (transparent: none).
  static engine::SceneObject& Panel(engine::SceneObject& parent, const std::string& name,
                                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                    const engine::Color& color);
  static engine::UiText& Text(engine::SceneObject& parent, const std::string& name,
                              glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
                              const engine::Color& color);
  // A bar on `background` filled in `fill`, full at first.
  static engine::UiSlider& Slider(engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                                  glm::vec2 size, const engine::Color& background,
                                  const engine::Color& fill);
  static engine::UiButton& Button(engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                                  glm::vec2 size, const engine::Color& color);
  static void Icon(engine::SceneObject& parent, const std::string& icon, glm::vec2 anchor,
                   glm::vec2 position, float size);
};

}  // namespace Common

#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Color.h"

namespace engine {
class SceneObject;
class UiButton;
class UiText;
}  // namespace engine

namespace OrvanAdManager {

// Small builders for the ad layer's screen elements (placeholder ads, publisher panels and
// buttons), so each piece of UI reads as a few lines.
class OrvanUi {
 public:
  // A child element of `size` canvas units at `anchor` of the parent, `offset` away.
  static engine::SceneObject& Element(engine::SceneObject& parent, const std::string& name,
                                      glm::vec2 anchor, glm::vec2 offset, glm::vec2 size);
  // A child element filling the parent.
  static engine::SceneObject& Fill(engine::SceneObject& parent, const std::string& name);
  // A rounded panel that takes the presses made on it.
  static void Panel(engine::SceneObject& element, const engine::Color& color);
  // A text filling the element, wrapped and centred.
  static engine::UiText& Label(engine::SceneObject& element, const std::string& text, float size,
                               const engine::Color& color);
  // A button with a rounded face and a centred text.
  static engine::UiButton& Button(engine::SceneObject& element, const std::string& text, float size,
                                  const engine::Color& face, const engine::Color& textColor);
};

}  // namespace OrvanAdManager

/*
 * Builds the ad layer's interface from scene objects and components. Element and Fill create a
 * child in the parent's scene and lay it out; Panel, Label and Button then add the visible parts
 * to an element passed to them. These three add components without looking for existing ones, so
 * each is meant for an element that lacks them.
 */
#include "game/ads/OrvanUi.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace OrvanAdManager {

engine::SceneObject& OrvanUi::Element(engine::SceneObject& parent, const std::string& name,
                                      glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
  engine::SceneObject& element = parent.GetScene().CreateObject(name, &parent);
  element.AddComponent<engine::UiRect>().Place(anchor, offset, size);
  return element;
}

engine::SceneObject& OrvanUi::Fill(engine::SceneObject& parent, const std::string& name) {
  engine::SceneObject& element = parent.GetScene().CreateObject(name, &parent);
  element.AddComponent<engine::UiRect>().Stretch();
  return element;
}

void OrvanUi::Panel(engine::SceneObject& element, const engine::Color& color) {
  auto& image = element.AddComponent<engine::UiImage>(engine::UiImage::Shape::RoundedRect, color);
  // Makes the panel itself take the presses that land on it.
  image.SetRaycastTarget(true);
}

engine::UiText& OrvanUi::Label(engine::SceneObject& element, const std::string& text, float size,
                               const engine::Color& color) {
  auto& label = element.AddComponent<engine::UiText>(text, size, color);
  label.SetWrap(true);
  return label;
}

// Face, button and text all sit on the one element, so the text is found through the button's
// owner and not on a child. Wrapping is left at the text's default, unlike in Label.
engine::UiButton& OrvanUi::Button(engine::SceneObject& element, const std::string& text, float size,
                                  const engine::Color& face, const engine::Color& textColor) {
  element.AddComponent<engine::UiImage>(engine::UiImage::Shape::RoundedRect, face);
  auto& button = element.AddComponent<engine::UiButton>();
  element.AddComponent<engine::UiText>(text, size, textColor);
  return button;
}

}  // namespace OrvanAdManager

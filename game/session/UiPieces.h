#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/core/Color.h"

namespace engine {
class SceneObject;
class UiButton;
class UiImage;
class UiRect;
class UiSlider;
class UiText;
class UiToggle;
}  // namespace engine
namespace UserInterface {
struct ScreensStorage;
}

namespace Common {

// Makes the pieces the screens are put together from (rectangles, panels, texts, icons, buttons,
// toggles, bars), with the looks of the screens asset. Positions are canvas units of the
// 1920x1080 reference screen; `anchor` is a point of the parent's rectangle ((0, 0) lower-left,
// (1, 1) upper-right) which is also the piece's pivot.
class UiPieces {
 public:
  explicit UiPieces(const UserInterface::ScreensStorage& looks) : looks_(looks) {}

  const UserInterface::ScreensStorage& Looks() const { return looks_; }

  engine::SceneObject& Object(engine::SceneObject& parent, const std::string& name) const;
  // A piece of fixed size placed at `anchor` + `at`.
  engine::UiRect& Rect(engine::SceneObject& object, glm::vec2 anchor, glm::vec2 at,
                       glm::vec2 size) const;
  // A piece filling its parent.
  engine::UiRect& Fill(engine::SceneObject& object, float inset = 0) const;
  // A rounded panel of the panel colour (or `color`), blocking presses below it.
  engine::UiImage& Panel(engine::SceneObject& object, const engine::Color& color) const;
  engine::UiImage& Panel(engine::SceneObject& object) const;
  // A text filling its object's rectangle.
  engine::UiText& Text(engine::SceneObject& object, const std::string& text, float size) const;
  engine::UiText& Label(engine::SceneObject& parent, const std::string& name,
                        const std::string& text, float size, glm::vec2 anchor, glm::vec2 at,
                        glm::vec2 extent) const;
  engine::UiImage& Icon(engine::SceneObject& parent, const std::string& name,
                        const std::string& icon, glm::vec2 anchor, glm::vec2 at,
                        glm::vec2 size) const;
  // A button with a text (and an icon left of it when `icon` is not empty).
  engine::UiButton& Button(engine::SceneObject& parent, const std::string& name,
                           const std::string& text, const std::string& icon, glm::vec2 anchor,
                           glm::vec2 at, glm::vec2 size) const;
  // A switch: a box with a check mark, and a label left of it.
  engine::UiToggle& Toggle(engine::SceneObject& parent, const std::string& name,
                           const std::string& label, const std::string& icon, glm::vec2 anchor,
                           glm::vec2 at) const;
  // A bar: a dark track and a fill that follows the value.
  engine::UiSlider& Bar(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor,
                        glm::vec2 at, glm::vec2 size, const engine::Color& fill,
                        engine::UiImage** fillImage = nullptr) const;
  // A full-screen shade that keeps presses from what lies below.
  engine::SceneObject& Shade(engine::SceneObject& parent) const;
  // A centred window of `size` with a title at its top.
  engine::SceneObject& Window(engine::SceneObject& parent, const std::string& name,
                              const std::string& title, glm::vec2 size) const;

 private:
  const UserInterface::ScreensStorage& looks_;
};

}  // namespace Common

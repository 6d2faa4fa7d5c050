/*
 * Builds small bars that stand in the world: a canvas with its own units, and the panels, texts,
 * sliders, buttons and icons laid out on it. Canvas makes the surface, and the other helpers add
 * children below it, mostly through Element, which gives a new object its placed rectangle. Slider
 * and Button both start from Panel and add their behaviour to it. PriceRow fills a button with
 * Icon and Text pieces and links them to an UpgradeBar.
 */
#include "game/session/WorldBarBuilder.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/defence/UpgradeBar.h"

namespace Common {

using engine::SceneObject;

namespace {

// PriceRow's sums count on the anchor being the pivot too: a piece anchored at {0, 0.5} has its
// left edge at position.x, and one at {1, 0.5} its right edge.
SceneObject& Element(SceneObject& parent, const std::string& name, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size) {
  SceneObject& object = parent.GetScene().CreateObject(name, &parent);
  object.AddComponent<engine::UiRect>().Place(anchor, position, size);
  return object;
}

}  // namespace

SceneObject& WorldBarBuilder::Canvas(SceneObject& parent, const std::string& name, glm::vec2 size,
                                     float worldUnitsPerUnit, bool faceCamera) {
  SceneObject& object = parent.GetScene().CreateObject(name, &parent);
  auto& canvas = object.AddComponent<engine::UiCanvas>(engine::UiCanvas::RenderMode::WorldSpace);
  canvas.SetFaceCamera(faceCamera);
  // The scale turns canvas units into world units: a canvas 200 units wide at 0.01 is 2 world
  // units across.
  canvas.SetWorldUnitsPerUnit(worldUnitsPerUnit);
  object.AddComponent<engine::UiRect>().SetSizeDelta(size);
  return object;
}

SceneObject& WorldBarBuilder::Panel(SceneObject& parent, const std::string& name, glm::vec2 anchor,
                                    glm::vec2 position, glm::vec2 size,
                                    const engine::Color& color) {
  SceneObject& object = Element(parent, name, anchor, position, size);
  // A colour with zero alpha gives a bare rectangle with no image, good for grouping children.
  // Code that needs the image has to pass a visible colour.
  if (color.a > 0) {
    object.AddComponent<engine::UiImage>(engine::UiImage::Shape::RoundedRect, color);
  }
  return object;
}

engine::UiText& WorldBarBuilder::Text(SceneObject& parent, const std::string& name,
                                      glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                      float fontSize, const engine::Color& color) {
  return Text(parent, name, anchor, position, size, fontSize, color, engine::UiText::Align::Center);
}

engine::UiText& WorldBarBuilder::Text(SceneObject& parent, const std::string& name,
                                      glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                      float fontSize, const engine::Color& color,
                                      engine::UiText::Align align) {
  SceneObject& object = Element(parent, name, anchor, position, size);
  auto& text = object.AddComponent<engine::UiText>("", fontSize, color);
  text.SetAlignment(align);
  text.SetOutline(true);
  return text;
}

engine::UiSlider& WorldBarBuilder::Slider(SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                                          glm::vec2 size, const engine::Color& background,
                                          const engine::Color& fill) {
  // With a transparent background the bar has no track image, but the slider and its fill work the
  // same.
  SceneObject& bar = Panel(parent, "Bar", anchor, position, size, background);
  auto& slider = bar.AddComponent<engine::UiSlider>();
  SceneObject& fillObject = bar.GetScene().CreateObject("Fill", &bar);
  auto& fillRect = fillObject.AddComponent<engine::UiRect>();
  // The inset of 3 units leaves the track showing as a rim: a bar 30 high has a fill 24 high.
  fillRect.Stretch(3);
  fillObject.AddComponent<engine::UiImage>(engine::UiImage::Shape::RoundedRect, fill);
  slider.SetRange(0, 1);
  slider.SetFillRect(&fillRect);
  // The bar starts full, at the top of its range, without reporting this to listeners as a change.
  slider.SetValueWithoutNotify(1);
  return slider;
}

engine::UiButton& WorldBarBuilder::Button(SceneObject& parent, const std::string& name,
                                          glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                                          const engine::Color& color) {
  SceneObject& object = Panel(parent, name, anchor, position, size, color);
  // The colour's alpha must be above 0, because Panel adds no image otherwise and this line
  // dereferences it. The image is also what catches the button's presses.
  object.GetComponent<engine::UiImage>()->SetRaycastTarget(true);
  return object.AddComponent<engine::UiButton>();
}

engine::UiImage& WorldBarBuilder::Icon(SceneObject& parent, const std::string& icon,
                                       glm::vec2 anchor, glm::vec2 position, float size,
                                       const std::string& name) {
  // Without a name the object is called after its icon.
  SceneObject& object = Element(parent, name.empty() ? icon : name, anchor, position, {size, size});
  auto& image =
      object.AddComponent<engine::UiImage>(engine::UiImage::Shape::Icon, engine::Color::White());
  image.SetIcon(icon);
  return image;
}

void WorldBarBuilder::PriceRow(SceneObject& button, glm::vec2 size, const std::string& coinIcon,
                               float icon, float fontSize, const engine::Color& color,
                               Castle::UpgradeBar& bar) {
  // For an icon of 40 on a button of 200 by 48, the margin is 10 and the mark 30. The coin covers
  // 10 to 50, the mark 160 to 190, and the price gets the 110 units between them, 42 high.
  const float margin = 0.25f * icon;
  const float mark = 0.75f * icon;
  Icon(button, coinIcon, {0, 0.5f}, {margin, 0}, icon, "Coin");
  const float left = margin + icon;
  const float right = size.x - margin - mark;
  // The space left is size.x less 2.25 icons, which goes negative on a narrow button: 80 wide with
  // an icon of 40 gives -10. The width is then held at 1.
  bar.upgradeCost = Text(button, "Cost", {0, 0.5f}, {left, 0},
                         {std::max(right - left, 1.0f), 0.875f * size.y}, fontSize, color);
  // The arrow and the lock take the same spot, and neither is hidden here, so which one shows is
  // left to the bar. It gets their objects, not their images.
  bar.upgradeMark = Icon(button, "arrowup", {1, 0.5f}, {-margin, 0}, mark, "Upgrade").Owner();
  bar.lockMark = Icon(button, "lock", {1, 0.5f}, {-margin, 0}, mark, "Lock").Owner();
}

}  // namespace Common

/*
 * Makes the widgets that the screens are put together from, styled by one set of looks. Larger
 * pieces are layered from smaller ones: a child object is created, given a rectangle by anchor,
 * offset and size, and then receives its image, text or control. The methods are const and
 * remember nothing about what they made; the result belongs to the scene, and callers get a
 * reference for further adjustment.
 */
#include "game/session/UiPieces.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiToggle.h"
#include "game/ui/ScreensStorage.h"

namespace Common {

using engine::SceneObject;
using engine::UiImage;
using engine::UiRect;
using engine::UiText;

namespace {

constexpr float kCorner = 18;
const engine::Color kTrack{0.05f, 0.06f, 0.09f, 0.85f};
const engine::Color kBox{1, 1, 1, 1};

}  // namespace

SceneObject& UiPieces::Object(SceneObject& parent, const std::string& name) const {
  return parent.GetScene().CreateObject(name, &parent);
}

// Reuses the object's rectangle if it has one, as Fill does, so calling either again moves the
// same rectangle instead of adding a second component. The last call decides the placement.
UiRect& UiPieces::Rect(SceneObject& object, glm::vec2 anchor, glm::vec2 at, glm::vec2 size) const {
  auto* rect = object.GetComponent<UiRect>();
  UiRect& r = rect != nullptr ? *rect : object.AddComponent<UiRect>();
  r.Place(anchor, at, size);
  return r;
}

UiRect& UiPieces::Fill(SceneObject& object, float inset) const {
  auto* rect = object.GetComponent<UiRect>();
  UiRect& r = rect != nullptr ? *rect : object.AddComponent<UiRect>();
  r.Stretch(inset);
  return r;
}

// Adds a new image on each call, so use it once per object. As a raycast target the image gives
// buttons and toggles a surface to press, and keeps presses on a window from passing through it.
UiImage& UiPieces::Panel(SceneObject& object, const engine::Color& color) const {
  UiImage& image = object.AddComponent<UiImage>(UiImage::Shape::RoundedRect, color);
  image.SetCornerRadius(kCorner);
  image.SetRaycastTarget(true);
  return image;
}

UiImage& UiPieces::Panel(SceneObject& object) const {
  return Panel(object, looks_.panelColor);
}

// Adds the text alone and no rectangle; the caller places the object, as Label does just before
// calling this.
UiText& UiPieces::Text(SceneObject& object, const std::string& text, float size) const {
  UiText& t = object.AddComponent<UiText>(text, size, looks_.textColor);
  t.SetOutline(true);
  return t;
}

UiText& UiPieces::Label(SceneObject& parent, const std::string& name, const std::string& text,
                        float size, glm::vec2 anchor, glm::vec2 at, glm::vec2 extent) const {
  SceneObject& object = Object(parent, name);
  Rect(object, anchor, at, extent);
  return Text(object, text, size);
}

// An empty icon name still creates the child and its image, so the picture can be set later, as
// the info splash needs. White is only the starting colour: Toggle recolours its check mark
// afterwards.
UiImage& UiPieces::Icon(SceneObject& parent, const std::string& name, const std::string& icon,
                        glm::vec2 anchor, glm::vec2 at, glm::vec2 size) const {
  SceneObject& object = Object(parent, name);
  Rect(object, anchor, at, size);
  UiImage& image = object.AddComponent<UiImage>(UiImage::Shape::Icon, engine::Color::White());
  image.SetIcon(icon);
  return image;
}

engine::UiButton& UiPieces::Button(SceneObject& parent, const std::string& name,
                                   const std::string& text, const std::string& icon,
                                   glm::vec2 anchor, glm::vec2 at, glm::vec2 size) const {
  SceneObject& object = Object(parent, name);
  Rect(object, anchor, at, size);
  Panel(object, looks_.buttonColor);
  auto& button = object.AddComponent<engine::UiButton>();
  // Everything scales with the height. A button 110 high that has both text and icon gets an icon
  // of 77, placed 22 from the left edge, and its text is shifted right by 38.5. With only one of
  // the two, that one is centred; with neither, the button is a plain panel.
  const float iconSize = size.y * 0.7f;
  const bool hasText = !text.empty();
  if (!icon.empty()) {
    const glm::vec2 iconAnchor = hasText ? glm::vec2(0, 0.5f) : glm::vec2(0.5f, 0.5f);
    const glm::vec2 iconAt = hasText ? glm::vec2(size.y * 0.2f, 0) : glm::vec2(0, 0);
    Icon(object, "Icon", icon, iconAnchor, iconAt, {iconSize, iconSize});
  }
  if (hasText) {
    SceneObject& label = Object(object, "Text");
    UiRect& rect = Fill(label);
    if (!icon.empty()) {
      rect.SetAnchoredX(iconSize * 0.5f);
    }
    // Added directly and not through Text, because a button's label has its own colour and no
    // outline is set on it.
    UiText& t = label.AddComponent<UiText>(text, looks_.smallTextSize, looks_.buttonTextColor);
    t.SetAlignment(UiText::Align::Center);
  }
  return button;
}

engine::UiToggle& UiPieces::Toggle(SceneObject& parent, const std::string& name,
                                   const std::string& label, const std::string& icon,
                                   glm::vec2 anchor, glm::vec2 at) const {
  constexpr glm::vec2 kRow{560, 96};
  // The row takes the suffix so that the plain name belongs to the object with the toggle: "Sound"
  // gives a row "SoundRow" with a box "Sound" inside.
  SceneObject& row = Object(parent, name + "Row");
  Rect(row, anchor, at, kRow);
  Icon(row, "Icon", icon, {0, 0.5f}, {0, 0}, {72, 72});
  UiText& text = Label(row, "Label", label, looks_.textSize, {0, 0.5f}, {100, 0}, {300, 80});
  text.SetAlignment(UiText::Align::Left);
  SceneObject& box = Object(row, name);
  Rect(box, {1, 0.5f}, {0, 0}, {88, 88});
  // Panel and toggle share the box, so the box is the part that reacts to presses, not the icon or
  // the label beside it.
  Panel(box, kBox);
  auto& toggle = box.AddComponent<engine::UiToggle>();
  UiImage& check = Icon(box, "Check", "check", {0.5f, 0.5f}, {0, 0}, {70, 70});
  check.SetColor({0.15f, 0.6f, 0.2f, 1});
  // The toggle gets the check's whole object, not its image, so the check has to be created first.
  toggle.SetCheckMark(&check.Owner());
  return toggle;
}

engine::UiSlider& UiPieces::Bar(SceneObject& parent, const std::string& name, glm::vec2 anchor,
                                glm::vec2 at, glm::vec2 size, const engine::Color& fill,
                                UiImage** fillImage) const {
  SceneObject& object = Object(parent, name);
  Rect(object, anchor, at, size);
  UiImage& track = object.AddComponent<UiImage>(UiImage::Shape::RoundedRect, kTrack);
  // Half the height gives fully round ends. The fill is inset by 4, so its radius is 4 smaller to
  // stay parallel to the track: a bar 48 high has a track radius of 24 and a fill 40 high with
  // radius 20. The height must therefore be more than 8.
  track.SetCornerRadius(size.y * 0.5f);
  auto& slider = object.AddComponent<engine::UiSlider>();
  SceneObject& fillObject = Object(object, "Fill");
  UiRect& fillRect = Fill(fillObject, 4);
  UiImage& image = fillObject.AddComponent<UiImage>(UiImage::Shape::RoundedRect, fill);
  image.SetCornerRadius(size.y * 0.5f - 4);
  slider.SetFillRect(&fillRect);
  // The image is an optional extra result for callers that want to change the fill later; null
  // means it is not wanted.
  if (fillImage != nullptr) {
    *fillImage = &image;
  }
  return slider;
}

// Covers the parent and catches presses meant for what lies behind. Callers create it before the
// window, so that the window is the later sibling.
SceneObject& UiPieces::Shade(SceneObject& parent) const {
  SceneObject& shade = Object(parent, "Shade");
  Fill(shade);
  shade.AddComponent<UiImage>(UiImage::Shape::Rect, looks_.shadeColor).SetRaycastTarget(true);
  return shade;
}

SceneObject& UiPieces::Window(SceneObject& parent, const std::string& name,
                              const std::string& title, glm::vec2 size) const {
  SceneObject& window = Object(parent, name);
  Rect(window, {0.5f, 0.5f}, {0, 0}, size);
  Panel(window);
  // An empty title creates no child at all. Otherwise the title hangs 30 below the top edge with
  // 30 free on either side: a window 1000 wide gets a title 940 wide, so a titled window must be
  // wider than 60.
  if (!title.empty()) {
    Label(window, "Title", title, looks_.titleSize, {0.5f, 1}, {0, -30}, {size.x - 60, 110});
  }
  return window;
}

}  // namespace Common

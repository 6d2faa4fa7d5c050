#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// A line or block of UTF-8 text in its element's rectangle. `fontSize` is the height of a line in
// canvas units. Text that does not fit overflows the rectangle unless `wrap` is set, which
// breaks lines at the rectangle's width.
class UiText : public Component {
 public:
  enum class Align {
    UpperLeft,
    Upper,
    UpperRight,
    Left,
    Center,
    Right,
    LowerLeft,
    Lower,
    LowerRight
  };

  UiText() = default;
  UiText(std::string text, float fontSize, const Color& color)
      : text_(std::move(text)), fontSize_(fontSize), color_(color) {}

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Copies into the text's own buffer, which keeps its capacity: no allocation once it is big
  // enough (texts that change every frame).
  void AssignText(std::string_view text) { text_.assign(text); }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  Align Alignment() const { return align_; }
  void SetAlignment(Align align) { align_ = align; }
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap) { wrap_ = wrap; }
  // A dark outline keeps text readable over the island.
  bool Outline() const { return outline_; }
  void SetOutline(bool outline) { outline_ = outline; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

 private:
  std::string text_;
  float fontSize_ = 36;
  Color color_ = Color::White();
  Align align_ = Align::Center;
  bool wrap_ = false;
  bool outline_ = false;
  bool raycastTarget_ = false;
};

}  // namespace engine

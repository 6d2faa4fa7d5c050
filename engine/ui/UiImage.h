#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// A coloured shape or icon filling its element's rectangle. There are no bitmaps: a shape is
// drawn in code, and an icon is named ("coin", "wood", "stone", "coal", "iron", "crystal_red",
// "crystal_green", "crystal_blue", "crystal_violet", "ring", "gear", "close", ...); the client
// draws every name it knows and a placeholder for the others.
//
// A filled image shows only `fillAmount` (0..1) of itself: a bar growing from one edge, or a pie
// growing around the centre.
class UiImage : public Component {
 public:
  enum class Shape { Rect, RoundedRect, Circle, Ring, Icon };
  enum class FillMethod { None, Horizontal, Vertical, Radial };
  // Horizontal: Left, Right. Vertical: Bottom, Top. Radial: where the pie starts.
  enum class FillOrigin { Left, Right, Bottom, Top };

  UiImage() = default;
  UiImage(Shape shape, const Color& color) : shape_(shape), color_(color) {}

  Shape GetShape() const { return shape_; }
  void SetShape(Shape shape) { shape_ = shape; }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  // Setting an icon name makes the image an icon.
  const std::string& Icon() const { return icon_; }
  void SetIcon(std::string icon);
  // The same, copied into the name's own buffer (no allocation once it is big enough).
  void AssignIcon(std::string_view icon);
  // Corner radius of a rounded rectangle in canvas units; ring width as a fraction of the radius.
  float CornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius) { cornerRadius_ = radius; }
  float RingThickness() const { return ringThickness_; }
  void SetRingThickness(float fraction) { ringThickness_ = fraction; }

  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  FillOrigin GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  // A raycast target stops pointer presses from reaching what lies below it (the joystick).
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

 private:
  Shape shape_ = Shape::Rect;
  Color color_ = Color::White();
  std::string icon_;
  float cornerRadius_ = 12;
  float ringThickness_ = 0.2f;
  FillMethod fillMethod_ = FillMethod::None;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
  bool raycastTarget_ = false;
};

}  // namespace engine

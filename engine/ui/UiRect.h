#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace engine {

// The rectangle of a UI element inside its parent's rectangle, in canvas units with y up.
//
// The anchors are fractions of the parent rectangle ((0, 0) its lower-left corner, (1, 1) its
// upper-right one). With both anchors at one point the element has the size `sizeDelta` and its
// pivot stands `anchoredPosition` away from that point; with anchors apart the element stretches
// with the parent and `sizeDelta` is added to the anchored span. The pivot is a fraction of the
// element's own rectangle.
//
// The object's local scale (x, y) scales the element and everything below it about its pivot, so
// scale tweens on the object work on UI. `rotation` turns the element and everything below it
// about its pivot, in degrees counter-clockwise (canvas y is up); texts inside stay upright in
// the turned element's bounds. `alpha` multiplies the colour alpha of the element and its
// children. The object's active flag shows and hides the element with its children.
class UiRect : public Component {
 public:
  UiRect() = default;

  glm::vec2 AnchorMin() const { return anchorMin_; }
  glm::vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMin(glm::vec2 anchor) { anchorMin_ = anchor; }
  void SetAnchorMax(glm::vec2 anchor) { anchorMax_ = anchor; }
  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  glm::vec2 Pivot() const { return pivot_; }
  void SetPivot(glm::vec2 pivot) { pivot_ = pivot; }
  glm::vec2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(glm::vec2 position) { anchoredPosition_ = position; }
  float AnchoredX() const { return anchoredPosition_.x; }
  void SetAnchoredX(float x) { anchoredPosition_.x = x; }
  float AnchoredY() const { return anchoredPosition_.y; }
  void SetAnchoredY(float y) { anchoredPosition_.y = y; }
  glm::vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 size) { sizeDelta_ = size; }
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  float Rotation() const { return rotation_; }
  void SetRotation(float degrees) { rotation_ = degrees; }

  // Shorthands: a fixed-size element anchored at one point of the parent (pivot there too), and
  // an element filling the parent inset by `inset` on every side.
  void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
  void Stretch(float inset = 0);

 private:
  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 anchoredPosition_{0, 0};
  glm::vec2 sizeDelta_{100, 100};
  float alpha_ = 1;
  float rotation_ = 0;
};

}  // namespace engine

#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UiView.h"

namespace engine {

// The root of a piece of UI. Every UI element below it in the object tree (objects with a
// UiRect and widgets) belongs to it; a UiCanvas further down is a plain container of this one.
//
// Screen space: the canvas covers the window. It is laid out in canvas units on a reference
// resolution (1920x1080: the desktop window is landscape) and scaled to the window like a
// "scale with screen size" canvas: the width and height ratios are blended in log space by
// `matchWidthOrHeight` (0 width, 1 height), then multiplied by the player's UI scale.
//
// World space: the canvas is a plane in the world at its object's transform. Its UiRect size is
// in canvas units; one canvas unit is `worldUnitsPerUnit` world units along the object's local
// X and Y axes (the object's scale applies on top). With `faceCamera` the plane is turned to face
// the camera when drawn (a billboard); the scene is not changed.
class UiCanvas : public Component {
 public:
  enum class RenderMode { ScreenSpace, WorldSpace };

  UiCanvas() = default;
  explicit UiCanvas(RenderMode mode) : mode_(mode) {}

  RenderMode Mode() const { return mode_; }
  void SetMode(RenderMode mode) { mode_ = mode; }
  glm::vec2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(glm::vec2 resolution);
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);
  // Higher orders draw on top; screen canvases always draw over world canvases.
  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }
  float WorldUnitsPerUnit() const { return worldUnitsPerUnit_; }
  void SetWorldUnitsPerUnit(float units) { worldUnitsPerUnit_ = units; }
  bool FaceCamera() const { return faceCamera_; }
  void SetFaceCamera(bool face) { faceCamera_ = face; }

  // The least size, in canvas units, the screen must hold: the scale is held down so that a
  // small window or a large player scale still leaves the canvas this big (0: no least size).
  glm::vec2 MinimumSize() const { return minimumSize_; }
  void SetMinimumSize(glm::vec2 size) { minimumSize_ = glm::max(size, glm::vec2(0)); }

  // Pixels per canvas unit of a screen-space canvas in this view (held down by the minimum
  // size).
  float ScaleFactor(const UiView& view) const;
  // The same for any reference resolution and match.
  static float ScaleFactor(const UiView& view, glm::vec2 referenceResolution,
                           float matchWidthOrHeight);

  static constexpr glm::vec2 kDefaultReferenceResolution{1920, 1080};

 private:
  RenderMode mode_ = RenderMode::ScreenSpace;
  glm::vec2 referenceResolution_ = kDefaultReferenceResolution;
  float match_ = 0.5f;
  int sortOrder_ = 0;
  float worldUnitsPerUnit_ = 0.01f;
  bool faceCamera_ = false;
  glm::vec2 minimumSize_{0, 0};
};

}  // namespace engine

#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Where a UI element lands on the screen, in pixels with y down: the images of its rectangle's
// lower-left, lower-right, upper-right and upper-left corners. Axis-aligned for screen canvases,
// a parallelogram for canvases in the world.
struct UiQuad {
  glm::vec2 corner[4];

  glm::vec2 Min() const;
  glm::vec2 Max() const;
  glm::vec2 Center() const { return (corner[0] + corner[2]) * 0.5f; }
  // The screen point at (u, v) of the rectangle, (0, 0) lower-left to (1, 1) upper-right.
  glm::vec2 Point(glm::vec2 local) const;
  // The rectangle's (u, v) of a screen point; outside [0, 1] when the point is outside.
  glm::vec2 Local(glm::vec2 screen) const;
  bool Contains(glm::vec2 screen) const;
  // Pixels along the rectangle's own x and y edges.
  float Width() const;
  float Height() const;
};

}  // namespace engine

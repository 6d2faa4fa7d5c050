/*
 * Measures a projected rectangle and converts between screen points and its own (u, v), with
 * Contains relying on Local for the hit test.
 */
#include "engine/ui/UiQuad.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

// The y flip and any turn change which corner is smallest, so all four are compared.
glm::vec2 UiQuad::Min() const {
  return glm::min(glm::min(corner[0], corner[1]), glm::min(corner[2], corner[3]));
}

glm::vec2 UiQuad::Max() const {
  return glm::max(glm::max(corner[0], corner[1]), glm::max(corner[2], corner[3]));
}

glm::vec2 UiQuad::Point(glm::vec2 local) const {
  const glm::vec2 bottom = corner[0] + (corner[1] - corner[0]) * local.x;
  const glm::vec2 top = corner[3] + (corner[2] - corner[3]) * local.x;
  return bottom + (top - bottom) * local.y;
}

glm::vec2 UiQuad::Local(glm::vec2 screen) const {
  // The quads are parallelograms (orthographic or flat mapping), so one affine inverse serves.
  const glm::vec2 eu = corner[1] - corner[0];
  const glm::vec2 ev = corner[3] - corner[0];
  const float det = eu.x * ev.y - eu.y * ev.x;
  // A collapsed quad has no inverse; (-1, -1) makes Contains answer false.
  if (std::abs(det) < 1e-9f) {
    return {-1, -1};
  }
  const glm::vec2 d = screen - corner[0];
  // Solves d = u * eu + v * ev: with eu (200, 0), ev (0, -100) and d (50, -25), both come out
  // 0.25.
  return {(d.x * ev.y - d.y * ev.x) / det, (eu.x * d.y - eu.y * d.x) / det};
}

bool UiQuad::Contains(glm::vec2 screen) const {
  const glm::vec2 local = Local(screen);
  return local.x >= 0 && local.x <= 1 && local.y >= 0 && local.y <= 1;
}

float UiQuad::Width() const {
  return glm::length(corner[1] - corner[0]);
}

float UiQuad::Height() const {
  return glm::length(corner[3] - corner[0]);
}

}  // namespace engine

/*
 * Answers ground-plane questions about a circle or a turned box: whether a point is inside, where
 * a mover must go to clear it, and where the corners lie. Box work is done in the box's own frame,
 * where Axes supplies the two unit directions and a dot product with each gives the local
 * coordinates. In every glm::vec2 here, y holds a z value, including halfExtents.y.
 */
#include "engine/nav/Footprint.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

Footprint Footprint::Circle(const glm::vec3& center, float radius) {
  Footprint f;
  f.shape = Shape::Circle;
  f.center = center;
  f.radius = radius;
  return f;
}

Footprint Footprint::Box(const glm::vec3& center, const glm::vec2& halfExtents, float yawDegrees) {
  Footprint f;
  f.shape = Shape::Box;
  f.center = center;
  f.halfExtents = halfExtents;
  f.yawDegrees = yawDegrees;
  return f;
}

// Only the fields of the current shape are checked, so a circle may carry unusable box values. The
// finite tests matter because infinity would pass the > 0 tests.
bool Footprint::IsValid() const {
  const bool finite = std::isfinite(center.x) && std::isfinite(center.y) &&
                      std::isfinite(center.z) && std::isfinite(height) && height > 0;
  if (shape == Shape::Circle) {
    return finite && std::isfinite(radius) && radius > 0;
  }
  return finite && std::isfinite(yawDegrees) && std::isfinite(halfExtents.x) &&
         std::isfinite(halfExtents.y) && halfExtents.x > 0 && halfExtents.y > 0;
}

void Footprint::Axes(glm::vec2& x, glm::vec2& z) const {
  // A turn of `yaw` about +Y takes local +X to (cos, -sin) and local +Z to (sin, cos) in (x, z).
  const float yaw = glm::radians(yawDegrees);
  const float c = std::cos(yaw);
  const float s = std::sin(yaw);
  x = {c, -s};
  z = {s, c};
}

bool Footprint::Contains(const glm::vec2& point) const {
  const glm::vec2 d = point - glm::vec2(center.x, center.z);
  if (shape == Shape::Circle) {
    // Comparing squares avoids a square root; a point exactly on the rim counts as inside.
    return glm::dot(d, d) <= radius * radius;
  }
  glm::vec2 ax, az;
  Axes(ax, az);
  return std::abs(glm::dot(d, ax)) <= halfExtents.x && std::abs(glm::dot(d, az)) <= halfExtents.y;
}

bool Footprint::PushOut(glm::vec2& point, float moverRadius) const {
  const glm::vec2 c(center.x, center.z);
  const glm::vec2 d = point - c;
  if (shape == Shape::Circle) {
    const float reach = radius + moverRadius;
    const float length = glm::length(d);
    if (length >= reach) {
      return false;
    }
    // At the very centre no direction can be derived, so the point leaves along +x instead of
    // dividing by zero.
    const glm::vec2 away = length > 1e-6f ? d / length : glm::vec2(1, 0);
    point = c + away * reach;
    return true;
  }
  glm::vec2 ax, az;
  Axes(ax, az);
  glm::vec2 local(glm::dot(d, ax), glm::dot(d, az));
  // Clamping gives the box point closest to the mover. With half extents (2, 1), mover radius 0.5
  // and local (2.3, 0), nearest is (2, 0), the gap is 0.3, and the point moves to (2.5, 0).
  const glm::vec2 nearest = glm::clamp(local, -halfExtents, halfExtents);
  const glm::vec2 gap = local - nearest;
  const float distance = glm::length(gap);
  if (distance >= moverRadius) {
    return false;
  }
  if (distance > 1e-6f) {
    local = nearest + gap / distance * moverRadius;
  } else {
    // Inside the box: leave through the nearest face.
    const float outX = halfExtents.x - std::abs(local.x);
    const float outZ = halfExtents.y - std::abs(local.y);
    // With the same box, local (1.5, 0.2) is 0.5 from the x face and 0.8 from the z face, so x
    // becomes 2.5. Ties go to x, and copysign picks a side even when the coordinate is 0.
    if (outX <= outZ) {
      local.x = std::copysign(halfExtents.x + moverRadius, local.x);
    } else {
      local.y = std::copysign(halfExtents.y + moverRadius, local.y);
    }
  }
  point = c + ax * local.x + az * local.y;
  return true;
}

// The corners follow the outline without crossing, as the convex area marking in NavMeshBuilder
// needs.
void Footprint::Corners(glm::vec2 out[4]) const {
  glm::vec2 ax, az;
  Axes(ax, az);
  const glm::vec2 c(center.x, center.z);
  const glm::vec2 x = ax * halfExtents.x;
  const glm::vec2 z = az * halfExtents.y;
  out[0] = c - x - z;
  out[1] = c + x - z;
  out[2] = c + x + z;
  out[3] = c - x + z;
}

}  // namespace engine

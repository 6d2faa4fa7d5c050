#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A blocking shape standing on the ground: a circle, or a box turned about world up by
// `yawDegrees` (the same turn as a scene object's yaw). Character movers are pushed out of it
// and the navigation surface is cut around it. Ground points are (x, z).
struct Footprint {
  enum class Shape { Circle, Box };

  Shape shape = Shape::Circle;
  glm::vec3 center{0, 0, 0};          // on the ground
  float radius = 0.5f;                // circle
  glm::vec2 halfExtents{0.5f, 0.5f};  // box, along its own x and z
  float yawDegrees = 0;               // box
  float height = 4;                   // how far up it blocks, from center.y

  static Footprint Circle(const glm::vec3& center, float radius);
  static Footprint Box(const glm::vec3& center, const glm::vec2& halfExtents, float yawDegrees = 0);

  bool operator==(const Footprint&) const = default;

  bool IsValid() const;
  bool Contains(const glm::vec2& point) const;
  // Moves `point` so that a circle of `radius` around it no longer overlaps the shape. Returns
  // false, leaving the point, when they do not overlap.
  bool PushOut(glm::vec2& point, float radius) const;
  // The corners of a box, in order around it.
  void Corners(glm::vec2 out[4]) const;

 private:
  void Axes(glm::vec2& x, glm::vec2& z) const;
};

}  // namespace engine

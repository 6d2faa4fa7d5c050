#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// What a renderer draws for a scene object: a low-poly shape made in code, sized in the object's
// local space and tinted. Data only; the client reads it, the game sets it.
class Visual : public Component {
 public:
  enum class Shape { HexPrism, Box, Cylinder, Cone, Sphere, Capsule, Quad, Wedge, Torus, Arch };

  Visual() = default;
  Visual(Shape withShape, const glm::vec3& withSize, const Color& withColor)
      : shape(withShape), size(withSize), color(withColor) {}

  Shape shape = Shape::Box;
  glm::vec3 size{1, 1, 1};
  glm::vec3 offset{0, 0, 0};
  Color color = Color::White();
  bool castsShadow = true;
  // How strongly a light rim outlines the shape against the ground (0: none); units and the hero
  // wear one so they read on any tile.
  float rim = 0;
  // How much the shape shines by its own light (0: lit by the sun only; 1: its colour whatever
  // the light): a portal's glow, a furnace, crystals.
  float glow = 0;
  bool visible = true;
};

}  // namespace engine

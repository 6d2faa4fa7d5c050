#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/Visual.h"

// The low-poly shapes a Visual can be, made in code. Every shape fits the box from -0.5 to 0.5 on
// each axis before the Visual's size scales it, so `size` is the shape's extent:
// - HexPrism: the prism inscribed in the Cylinder of the same size: a hexagon whose corners lie
//   on the round footprint, two of them pointing along ±z (the rows of the island). So size.z
//   (and size.x) is the corner-to-corner width, twice the outer radius; the flats are
//   0.866 x size.x apart;
// - Box; Cylinder and Cone (round in xz, standing along y; the cone's tip at the top);
// - Sphere; Capsule (round ends of radius min(size.x, size.z) / 2, the straight part takes the
//   rest of size.y — see `cap` below);
// - Quad: a flat square lying in the xz plane at y = 0, seen from above and below;
// - Wedge: a triangular prism with its ridge along x at the top, its slopes facing ±z (a gable
//   roof);
// - Torus: a ring lying in the xz plane; the tube takes a quarter of the width on each side
//   and the whole of size.y;
// - Arch: a round arch in the xy plane standing on two legs, its opening a little over half the
//   width, as deep as size.z (a gate, a portal).
// Faces are flat-shaded and wound counter-clockwise seen from outside.
class ShapeMeshes {
 public:
  struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    // 0 for every shape but the capsule; there -1 (lower end) or +1 (upper end): the shader moves
    // those vertices apart so the ends keep their round shape when the capsule is stretched.
    float cap;
  };

  static constexpr int kShapeCount = 10;

  // Round shapes come in two: the full mesh, and one with fewer faces for where they are drawn
  // small (a few pixels across their faces could not show more). The other shapes have only
  // the one.
  enum class Detail { Full, Low };

  // Triangle list of a shape.
  static std::vector<Vertex> Build(engine::Visual::Shape shape, Detail detail = Detail::Full);
  // Whether the shape's low-detail mesh differs from its full one.
  static bool HasLowDetail(engine::Visual::Shape shape);
};

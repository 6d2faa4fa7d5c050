#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Environment {

// The island's grid: integer offset coordinates (x, y) where odd rows are shifted half a tile
// (to the right for rows 1, 3, ..., to the left for rows -1, -3, ...). Tiles are pointy-topped
// hexagons of `outerRadius` (centre to corner).
class HexGrid {
 public:
  static constexpr float kInnerRatio = 0.8660254f;  // inner radius / outer radius
  static constexpr float kDefaultOuterRadius = 2.0f;

  // (2 * inner * (x + 0.5 * y - T(y / 2)), 0, 1.5 * outer * y), T truncating toward zero.
  static glm::vec3 WorldPosition(glm::ivec2 coordinate, float outerRadius);
  // Steps between two tiles along the grid.
  static int Distance(glm::ivec2 a, glm::ivec2 b);
};

// Hash of a grid coordinate, for maps keyed by tile.
struct HexCoordinateHash {
  size_t operator()(const glm::ivec2& c) const noexcept {
    return static_cast<size_t>(static_cast<uint32_t>(c.x)) * 0x9E3779B1u ^
           static_cast<size_t>(static_cast<uint32_t>(c.y));
  }
};

}  // namespace Environment

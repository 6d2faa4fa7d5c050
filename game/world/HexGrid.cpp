/*
 * Turns the island's offset grid coordinates into world positions and counts the steps between two
 * tiles.
 */
#include "game/world/HexGrid.h"

#include <cstdlib>

namespace Environment {

glm::vec3 HexGrid::WorldPosition(glm::ivec2 coordinate, float outerRadius) {
  const float innerRadius = outerRadius * kInnerRatio;
  // With outerRadius 2, tile (1, 1) gets column 1 + 0.5 - 0 = 1.5, which gives x of about 5.2 and
  // z = 3.
  const float column = static_cast<float>(coordinate.x) + 0.5f * static_cast<float>(coordinate.y) -
                       static_cast<float>(coordinate.y / 2);
  return {2.0f * innerRadius * column, 0.0f, 1.5f * outerRadius * static_cast<float>(coordinate.y)};
}

int HexGrid::Distance(glm::ivec2 a, glm::ivec2 b) {
  // Axial coordinates of the layout above: q = x - T(y / 2), r = y.
  const int dq = (a.x - a.y / 2) - (b.x - b.y / 2);
  const int dr = a.y - b.y;
  // From (0, 0) to (1, 1), dq and dr are both -1, so the result is (1 + 1 + 2) / 2 = 2.
  return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

}  // namespace Environment

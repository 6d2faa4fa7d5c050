/*
 * Tints every vertex by a bilinear blend of four corner colours, weighted by the vertex's own
 * normalised position.
 */
#include "game/ui/UICornersGradient.h"

namespace UserInterface {

engine::Color UICornersGradient::ColorAt(glm::vec2 local) const {
  using engine::Color;
  // Blends both edges by x, then the results by y: at (0.5, 0.5) every corner weighs a quarter.
  return Color::LerpUnclamped(Color::LerpUnclamped(bottomLeftColor, bottomRightColor, local.x),
                              Color::LerpUnclamped(topLeftColor, topRightColor, local.x), local.y);
}

void UICornersGradient::ModifyMesh(std::span<engine::UiVertex> vertices, glm::vec2 /*size*/) const {
  for (engine::UiVertex& vertex : vertices) {
    Tint(vertex, ColorAt(vertex.local));
  }
}

}  // namespace UserInterface

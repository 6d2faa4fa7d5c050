#include "game/ui/UICornersGradient.h"

namespace UserInterface {

namespace {

// a + (b − a) × s, channel by channel, s not clamped.
engine::Color Blend(const engine::Color& a, const engine::Color& b, float s) {
  return {a.r + (b.r - a.r) * s, a.g + (b.g - a.g) * s, a.b + (b.b - a.b) * s,
          a.a + (b.a - a.a) * s};
}

}  // namespace

engine::Color UICornersGradient::ColorAt(glm::vec2 local) const {
  return Blend(Blend(bottomLeftColor, bottomRightColor, local.x),
               Blend(topLeftColor, topRightColor, local.x), local.y);
}

void UICornersGradient::ModifyMesh(std::span<engine::UiVertex> vertices, glm::vec2 /*size*/) const {
  for (engine::UiVertex& vertex : vertices) {
    Tint(vertex, ColorAt(vertex.local));
  }
}

}  // namespace UserInterface

/*
 * Tints every vertex by projecting its position, measured from the rectangle's centre, onto a
 * direction given by the angle.
 */
#include "game/ui/UIGradient.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace UserInterface {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

engine::Color UIGradient::ColorAt(glm::vec2 local, glm::vec2 size, bool correctRatio) const {
  const float a = angle * kDegreesToRadians;
  glm::vec2 d{std::cos(a), std::sin(a)};
  // A zero width skips the correction, which divides by it.
  if (correctRatio && size.x != 0) {
    d = glm::normalize(glm::vec2(d.x * size.y / size.x, d.y));
  }
  const float u = local.x - 0.5f;
  const float v = local.y - 0.5f;
  // At angle 0, d is (1, 0) and t is local.y: 0 at the bottom gives color2, 1 at the top color1.
  return engine::Color::Lerp(color2, color1, d.y * u + d.x * v + 0.5f);  // t clamped to [0, 1]
}

void UIGradient::ModifyMesh(std::span<engine::UiVertex> vertices, glm::vec2 size) const {
  for (engine::UiVertex& vertex : vertices) {
    Tint(vertex, ColorAt(vertex.local, size, !ignoreRatio));
  }
}

}  // namespace UserInterface

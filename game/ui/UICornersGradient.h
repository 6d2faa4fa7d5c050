#pragma once

#include "engine/core/Color.h"
#include "engine/ui/UiMeshEffect.h"

namespace UserInterface {

// Colours its element from its four corners: the colour at a point is the corners' colours
// blended by where the point lies across and up the rectangle (bilinear, unclamped). Every
// vertex colour is multiplied by it.
class UICornersGradient : public engine::UiMeshEffect {
 public:
  engine::Color topLeftColor = engine::Color::White();
  engine::Color topRightColor = engine::Color::White();
  engine::Color bottomRightColor = engine::Color::White();
  engine::Color bottomLeftColor = engine::Color::White();

  void ModifyMesh(std::span<engine::UiVertex> vertices, glm::vec2 size) const override;

  // The blend at `local` ((0, 0) lower-left, (1, 1) upper-right).
  engine::Color ColorAt(glm::vec2 local) const;
};

}  // namespace UserInterface

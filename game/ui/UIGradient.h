#pragma once

#include "engine/core/Color.h"
#include "engine/ui/UiMeshEffect.h"

namespace UserInterface {

// Colours its element along a straight gradient: `color2` at one side, `color1` at the other,
// the line between them turned by `angle` degrees (at 0, `color2` along the bottom edge and
// `color1` along the top). Every vertex colour is multiplied by the gradient's colour there.
// Unless `ignoreRatio`, the direction is corrected for the rectangle's proportions.
class UIGradient : public engine::UiMeshEffect {
 public:
  engine::Color color1 = engine::Color::White();
  engine::Color color2 = engine::Color::White();
  float angle = 0;
  bool ignoreRatio = true;

  void ModifyMesh(std::span<engine::UiVertex> vertices, glm::vec2 size) const override;

  // The gradient's colour at `local` of a rectangle of `size` ((0, 0) lower-left), with the
  // proportions corrected when `correctRatio`.
  engine::Color ColorAt(glm::vec2 local, glm::vec2 size, bool correctRatio) const;
};

}  // namespace UserInterface

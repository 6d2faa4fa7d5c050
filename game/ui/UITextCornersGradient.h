#pragma once

#include "game/ui/UICornersGradient.h"

namespace UserInterface {

// UICornersGradient for texts: each character blends the four corner colours over its own quad.
class UITextCornersGradient : public UICornersGradient {
 public:
  void ModifyMesh(std::span<engine::UiVertex> vertices, glm::vec2 size) const override;
};

}  // namespace UserInterface

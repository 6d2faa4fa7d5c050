#pragma once

#include "game/ui/UIGradient.h"

namespace UserInterface {

// UIGradient for texts: each character gets the whole gradient, over its own quad taken as a
// unit square (no correction for proportions).
class UITextGradient : public UIGradient {
 public:
  void ModifyMesh(std::span<engine::UiVertex> vertices, glm::vec2 size) const override;
};

}  // namespace UserInterface

/*
 * Runs the gradient per character with a fixed unit size, so ignoreRatio has no effect here.
 */
#include "game/ui/UITextGradient.h"

namespace UserInterface {

void UITextGradient::ModifyMesh(std::span<engine::UiVertex> vertices, glm::vec2 /*size*/) const {
  for (size_t i = 0; i < vertices.size(); ++i) {
    Tint(vertices[i], ColorAt(CharacterCorner(i), {1, 1}, false));
  }
}

}  // namespace UserInterface

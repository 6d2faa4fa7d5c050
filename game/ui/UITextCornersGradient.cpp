/*
 * Tints text by the corner a vertex takes in its character, found from the vertex's index.
 */
#include "game/ui/UITextCornersGradient.h"

namespace UserInterface {

void UITextCornersGradient::ModifyMesh(std::span<engine::UiVertex> vertices,
                                       glm::vec2 /*size*/) const {
  for (size_t i = 0; i < vertices.size(); ++i) {
    Tint(vertices[i], ColorAt(CharacterCorner(i)));
  }
}

}  // namespace UserInterface

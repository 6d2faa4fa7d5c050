/*
 * Stores the rectangle's layout values, with shorthands that overwrite anchors, pivot, position
 * and size together.
 */
#include "engine/ui/UiRect.h"

#include <algorithm>

namespace engine {

void UiRect::SetAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

void UiRect::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  anchorMin_ = anchor;
  anchorMax_ = anchor;
  pivot_ = anchor;
  anchoredPosition_ = position;
  sizeDelta_ = size;
}

void UiRect::Stretch(float inset) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  pivot_ = {0.5f, 0.5f};
  anchoredPosition_ = {0, 0};
  // In a parent 200 wide, inset 10 gives -20, hence a width of 180.
  sizeDelta_ = {-2 * inset, -2 * inset};
}

}  // namespace engine

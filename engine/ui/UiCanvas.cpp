/*
 * Turns a view's screen size, the reference resolution and the player's scale into pixels per
 * canvas unit. The member overload takes the static blend, then caps it by the minimum size.
 */
#include "engine/ui/UiCanvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiCanvas::SetReferenceResolution(glm::vec2 resolution) {
  referenceResolution_ = {std::max(resolution.x, 1.0f), std::max(resolution.y, 1.0f)};
}

void UiCanvas::SetMatchWidthOrHeight(float match) {
  match_ = std::clamp(match, 0.0f, 1.0f);
}

float UiCanvas::ScaleFactor(const UiView& view) const {
  float scale = ScaleFactor(view, referenceResolution_, match_);
  if (minimumSize_.x > 0) {
    scale = std::min(scale, std::max(view.screenSize.x, 1.0f) / minimumSize_.x);
  }
  if (minimumSize_.y > 0) {
    scale = std::min(scale, std::max(view.screenSize.y, 1.0f) / minimumSize_.y);
  }
  return scale;
}

float UiCanvas::ScaleFactor(const UiView& view, glm::vec2 referenceResolution,
                            float matchWidthOrHeight) {
  const float w = std::max(view.screenSize.x, 1.0f) / std::max(referenceResolution.x, 1.0f);
  const float h = std::max(view.screenSize.y, 1.0f) / std::max(referenceResolution.y, 1.0f);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Halving and doubling cancel out in log space: at match 0.5, w = 0.5 and h = 2 give 2^0 = 1,
  // where a plain average would give 1.25.
  const float blended = std::exp2(std::log2(w) * (1 - match) + std::log2(h) * match);
  return blended * std::max(view.userScale, 0.05f);
}

}  // namespace engine

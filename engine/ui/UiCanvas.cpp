#include "ui/UiCanvas.h"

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
  const float w = std::max(view.screenSize.x, 1.0f) / referenceResolution_.x;
  const float h = std::max(view.screenSize.y, 1.0f) / referenceResolution_.y;
  const float blended = std::exp2(std::log2(w) * (1 - match_) + std::log2(h) * match_);
  return blended * std::max(view.userScale, 0.05f);
}

}  // namespace engine

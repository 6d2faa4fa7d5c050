/*
 * Setters that keep the icon name and shape in step and hold the fill within 0 to 1, NaN becoming
 * 0.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UiImage::SetIcon(std::string icon) {
  icon_ = std::move(icon);
  shape_ = Shape::Icon;
}

void UiImage::AssignIcon(std::string_view icon) {
  icon_.assign(icon);
  shape_ = Shape::Icon;
}

void UiImage::SetFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine

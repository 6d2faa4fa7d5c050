/*
 * Funnels pointer positions and gamepad steps into SetValue, which cleans the value, moves the
 * fill and handle anchors and then runs the listeners. Changes of range or rounding take the quiet
 * path instead, so they can alter the value without a notification.
 */
#include "engine/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

namespace engine {

UiSlider::UiSlider() {
  SetInteractable(false);
}

void UiSlider::SetRange(float min, float max) {
  // Bounds given in reverse are swapped, since std::clamp needs min <= max.
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  SetValueWithoutNotify(value_);
}

void UiSlider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  SetValueWithoutNotify(value_);
}

float UiSlider::Clean(float value) const {
  if (std::isnan(value)) {
    value = min_;
  }
  value = std::clamp(value, min_, max_);
  return wholeNumbers_ ? std::round(value) : value;
}

void UiSlider::SetValue(float value) {
  const float clean = Clean(value);
  if (clean == value_) {
    return;
  }
  value_ = clean;
  // The bar moves first, so listeners find it already matching the new value.
  UpdateVisuals();
  onValueChanged_.Invoke(value_);
}

void UiSlider::SetValueWithoutNotify(float value) {
  value_ = Clean(value);
  UpdateVisuals();
}

float UiSlider::NormalizedValue() const {
  return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void UiSlider::SetNormalizedValue(float normalized) {
  SetValue(min_ + (max_ - min_) * normalized);
}

void UiSlider::SetFillRect(UiRect* fill) {
  fill_.Reset(fill);
  UpdateVisuals();
}

void UiSlider::SetHandleRect(UiRect* handle) {
  handle_.Reset(handle);
  UpdateVisuals();
}

void UiSlider::OnPointerDown(glm::vec2 local) {
  OnDrag(local);
}

void UiSlider::OnDrag(glm::vec2 local) {
  if (Interactable()) {
    // A drag can leave the element; beyond either edge the value stays at that end.
    SetNormalizedValue(std::clamp(local.x, 0.0f, 1.0f));
  }
}

bool UiSlider::OnMoveHorizontal(int direction) {
  if (!Interactable()) {
    return false;
  }
  // A range of 0 to 50 moves by 5 a press; at an end the move still counts as used.
  const float step = wholeNumbers_ ? 1.0f : (max_ - min_) * 0.1f;
  SetValue(value_ + step * static_cast<float>(direction));
  return true;
}

void UiSlider::UpdateVisuals() {
  const float t = NormalizedValue();
  if (UiRect* fill = fill_.Get()) {
    fill->SetAnchors({0, fill->AnchorMin().y}, {t, fill->AnchorMax().y});
  }
  if (UiRect* handle = handle_.Get()) {
    handle->SetAnchors({t, handle->AnchorMin().y}, {t, handle->AnchorMax().y});
  }
}

}  // namespace engine

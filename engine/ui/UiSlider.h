#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSelectable.h"

namespace engine {

// A value between `minValue` and `maxValue` shown as a bar: the fill element's right anchor
// follows the value (left to right), and the handle element, if any, sits at the value. A slider
// is not interactable unless asked (most sliders here are progress bars); an interactable one
// follows the pointer while pressed and the gamepad's left and right while selected.
class UiSlider : public UiSelectable {
 public:
  UiSlider();

  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  float Value() const { return value_; }
  // Clamped to the range (and rounded with whole numbers); runs the listeners when it changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at the minimum, 1 at the maximum.
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);
  UiEvent<float>& OnValueChanged() { return onValueChanged_; }

  void SetFillRect(UiRect* fill);
  void SetHandleRect(UiRect* handle);

  void OnPointerDown(glm::vec2 local) override;
  void OnDrag(glm::vec2 local) override;
  bool OnMoveHorizontal(int direction) override;

 private:
  float Clean(float value) const;
  void UpdateVisuals();

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
  Ref<UiRect> fill_;
  Ref<UiRect> handle_;
  UiEvent<float> onValueChanged_;
};

}  // namespace engine

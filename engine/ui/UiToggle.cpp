/*
 * Keeps the check mark object in step with a stored flag: whatever changes the flag or the object
 * ends in ShowCheckMark, and listeners run after it, so they see the mark already updated.
 */
#include "engine/ui/UiToggle.h"

namespace engine {

void UiToggle::Awake() {
  ShowCheckMark();
}

void UiToggle::SetIsOn(bool on) {
  if (on == isOn_) {
    return;
  }
  SetIsOnWithoutNotify(on);
  onValueChanged_.Invoke(isOn_);
}

void UiToggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowCheckMark();
}

void UiToggle::SetCheckMark(SceneObject* checkMark) {
  checkMark_.Reset(checkMark);
  ShowCheckMark();
}

void UiToggle::OnClick() {
  if (Interactable() && IsActiveAndEnabled()) {
    SetIsOn(!isOn_);
  }
}

void UiToggle::ShowCheckMark() {
  if (SceneObject* mark = checkMark_.Get()) {
    mark->SetActive(isOn_);
  }
}

}  // namespace engine

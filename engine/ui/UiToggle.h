#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiSelectable.h"

namespace engine {

// An on/off switch. A click flips it; a change of the value shows or hides the check mark object
// and runs the `OnValueChanged` listeners with the new value. Setting the same value again does
// nothing.
class UiToggle : public UiSelectable {
 public:
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  // Changes the value and the check mark without running the listeners.
  void SetIsOnWithoutNotify(bool on);
  UiEvent<bool>& OnValueChanged() { return onValueChanged_; }
  // The object shown while the toggle is on.
  void SetCheckMark(SceneObject* checkMark);

  void OnClick() override;

 protected:
  void Awake() override;

 private:
  void ShowCheckMark();

  bool isOn_ = false;
  Ref<SceneObject> checkMark_;
  UiEvent<bool> onValueChanged_;
};

}  // namespace engine

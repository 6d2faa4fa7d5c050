#pragma once

#include "engine/ui/UiEvent.h"
#include "engine/ui/UiSelectable.h"

namespace engine {

// A button: a click (press and release over it, a touch, or the gamepad's submit while it is
// selected) runs the `OnClicked` listeners, only while interactable.
class UiButton : public UiSelectable {
 public:
  UiEvent<>& OnClicked() { return onClick_; }
  void OnClick() override;

 private:
  UiEvent<> onClick_;
};

}  // namespace engine

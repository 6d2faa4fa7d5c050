/*
 * Passes a click to the listeners if the button is usable.
 */
#include "engine/ui/UiButton.h"

namespace engine {

void UiButton::OnClick() {
  if (Interactable() && IsActiveAndEnabled()) {
    onClick_.Invoke();
  }
}

}  // namespace engine

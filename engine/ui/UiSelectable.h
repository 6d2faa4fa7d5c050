#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// Base of the widgets a player works: button, toggle, slider. The UI event system finds them by
// their object's UiRect, tells them about presses, drags, releases and gamepad submits, and keeps
// their visual state; the client tints the element's image by that state.
class UiSelectable : public Component {
 public:
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // The state to draw: Disabled whenever not interactable.
  State VisualState() const { return interactable_ ? state_ : State::Disabled; }
  void SetState(State state) { state_ = state; }

  // Multiplied into the element's image colour for each state.
  const Color& Tint(State state) const { return tints_[static_cast<int>(state)]; }
  void SetTint(State state, const Color& tint) { tints_[static_cast<int>(state)] = tint; }

  // Called by the event system. `local` is the pointer's place in the element's rectangle,
  // (0, 0) lower-left to (1, 1) upper-right.
  virtual void OnPointerDown(glm::vec2 /*local*/) {}
  virtual void OnDrag(glm::vec2 /*local*/) {}
  virtual void OnClick() {}
  virtual void OnSubmit() { OnClick(); }
  // Slider-like widgets take gamepad left/right; true when the move was used.
  virtual bool OnMoveHorizontal(int /*direction*/) { return false; }

 protected:
  UiSelectable() = default;

 private:
  bool interactable_ = true;
  State state_ = State::Normal;
  Color tints_[5] = {Color::White(),
                     {0.92f, 0.92f, 0.92f, 1},
                     {0.75f, 0.75f, 0.75f, 1},
                     {1, 1, 1, 1},
                     {0.6f, 0.6f, 0.6f, 0.6f}};
};

}  // namespace engine

#pragma once

#include <functional>
#include <utility>

#include "engine/scene/Component.h"

namespace engine {

// Marks a window that keeps the keyboard's and the gamepad's selection while it is shown: with
// windows so marked on the screen, Tab, the d-pad and Enter reach only the widgets inside the
// topmost one (the one drawn last), and the back key goes to it first. A window that says how it
// closes (`SetBack`) is closed by the back key, which then goes no further; one that does not
// (a dialog of the platform's, which hears the back key itself) lets the key pass on.
class UiModal : public Component {
 public:
  void SetBack(std::function<void()> back) { back_ = std::move(back); }
  bool TakesBack() const { return static_cast<bool>(back_); }
  void Back() const {
    if (back_) {
      back_();
    }
  }

 private:
  std::function<void()> back_;
};

}  // namespace engine

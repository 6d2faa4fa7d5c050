#pragma once

#include <cstdint>

#include "engine/core/Channel.h"

namespace engine {

class Scene;

// The platform's back key (Escape or Backspace on a desktop, the back button of a gamepad). The
// client presses it between frames; the game either listens on `BackKeyAction` or asks, during
// the next frame, whether it went down this frame. A modal window on top that closes by the back
// key (UiModal::SetBack) takes the press first, and then nobody else hears it. A per-scene service:
// scene.Service<BackKey>().
class BackKey {
 public:
  static inline Channel<> BackKeyAction;

  explicit BackKey(Scene& scene) : scene_(scene) {}

  void Press();
  bool WentDownThisFrame() const;

 private:
  Scene& scene_;
  uint64_t pressedFrame_ = 0;
};

}  // namespace engine

#include "engine/ui/BackKey.h"

#include "engine/scene/Scene.h"

namespace engine {

void BackKey::Press() {
  // Pressed between frames, it belongs to the frame that runs next; pressed inside a frame, to
  // that frame.
  const uint64_t now = scene_.GetTime().FrameCount();
  pressedFrame_ = scene_.InFrame() ? now : now + 1;
  BackKeyAction.Raise();
}

bool BackKey::WentDownThisFrame() const {
  return pressedFrame_ != 0 && pressedFrame_ == scene_.GetTime().FrameCount();
}

}  // namespace engine

#include "engine/ui/BackKey.h"

#include "engine/scene/Scene.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

void BackKey::Press() {
  // A window on top that closes by the back key takes it first (the settings over the game).
  if (UiEventSystem* ui = scene_.FindService<UiEventSystem>();
      ui != nullptr && ui->BackToTopModal()) {
    return;
  }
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

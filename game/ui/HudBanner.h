#pragma once

#include <string_view>
#include <utility>

#include "engine/core/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class TweenManager;
class UiImage;
class UiText;
}  // namespace engine

namespace UserInterface {

// The HUD's day and invasion banner: a tinted box with its text that grows from a start scale
// to full size; what follows it is the HUD's to say (WhenShown).
class HudBanner {
 public:
  // The banner's pieces: the HUD's own fields, filled by its builder.
  struct Parts {
    engine::Ref<engine::SceneObject>& container;
    engine::Ref<engine::UiText>& text;
    engine::Ref<engine::UiImage>& background;
    const float& startScale;
  };

  explicit HudBanner(Parts parts) : parts_(parts) {}

  // Shows `text` on `tint`, growing to full size over `seconds`; a banner still growing starts
  // again.
  void Show(engine::TweenManager& tweens, std::string_view text, const engine::Color& tint,
            float seconds);
  // Runs `done` once the banner has grown, or at once when it does not grow (no box).
  template <typename F>
  void WhenShown(F&& done) {
    if (tween_.IsActive()) {
      tween_.OnComplete(std::forward<F>(done));
    } else {
      done();
    }
  }
  void Hide();
  // Stops its tweens: the HUD goes.
  void Kill(engine::TweenManager& tweens);

 private:
  Parts parts_;
  engine::TweenHandle tween_;
};

}  // namespace UserInterface

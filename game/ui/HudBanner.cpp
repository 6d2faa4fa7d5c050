/*
 * Tints, fills and grows one box; Show leaves the growth in `tween_`, where WhenShown finds it.
 */
#include "game/ui/HudBanner.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace UserInterface {

void HudBanner::Show(engine::TweenManager& tweens, std::string_view text, const engine::Color& tint,
                     float seconds) {
  if (engine::UiImage* image = parts_.background.Get()) {
    image->SetColor(tint);
  }
  if (engine::UiText* t = parts_.text.Get()) {
    t->AssignText(text);
  }
  engine::SceneObject* box = parts_.container.Get();
  if (box == nullptr) {
    return;
  }
  box->SetActive(true);
  box->SetLocalScale(glm::vec3(parts_.startScale));
  // An older growth still running would compete with the new one over the box's scale.
  tween_.Kill();
  tween_ = tweens.Scale(*box, 1.0f, seconds);
}

void HudBanner::Hide() {
  if (engine::SceneObject* box = parts_.container.Get()) {
    box->SetActive(false);
  }
}

void HudBanner::Kill(engine::TweenManager& tweens) {
  tween_.Kill();
  if (engine::SceneObject* box = parts_.container.Get()) {
    // Also stops tweens on the box that `tween_` does not hold.
    tweens.Kill(*box);
  }
}

}  // namespace UserInterface

/*
 * Runs one label through its life. Both Play overloads end in Begin, which fills in the widgets,
 * resets alpha and clock and switches the object on; Update then moves and fades it until the time
 * is up and switches it off. The pool looks at busy_, which stays true from Begin to the end of
 * that countdown. An unset widget ref just leaves its part out.
 */
#include "game/ui/InfoSplashObject.h"

#include <cstdio>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace UserInterface {

void InfoSplashObject::Awake() {
  Owner().SetActive(false);
  if (engine::SceneObject* canvas = canvasContainer.Get()) {
    canvas->SetLocalRotation(glm::quat(glm::radians(infoRotation)));
  }
}

void InfoSplashObject::Play(int count, std::string_view icon, const engine::Color& color,
                            const glm::vec3& at) {
  // The longest results, such as "+2147483647" and "-2147483648", have 11 characters, so they fit
  // the 16 bytes with the terminating zero and n is the true length.
  const int n = std::snprintf(number_.data(), number_.size(), count > 0 ? "+%d" : "%d", count);
  Begin(std::string_view(number_.data(), static_cast<size_t>(n)), icon, color, at);
}

void InfoSplashObject::Play(std::string_view text, std::string_view icon,
                            const engine::Color& color, const glm::vec3& at) {
  Begin(text, icon, color, at);
}

void InfoSplashObject::Begin(std::string_view text, std::string_view icon,
                             const engine::Color& color, const glm::vec3& at) {
  start_ = at;
  Owner().SetPosition(at);
  if (engine::UiText* t = splashText.Get()) {
    t->AssignText(text);
    t->SetColor(color);
  }
  if (engine::UiImage* image = splashIcon.Get()) {
    image->Owner().SetActive(!icon.empty());
    if (!icon.empty()) {
      image->AssignIcon(icon);
    }
  }
  if (engine::SceneObject* canvas = canvasContainer.Get()) {
    if (auto* rect = canvas->GetComponent<engine::UiRect>()) {
      rect->SetAlpha(1);
    }
  }
  busy_ = true;
  left_ = splashShowTime;
  Owner().SetActive(true);
}

void InfoSplashObject::Update() {
  if (!busy_) {
    return;
  }
  left_ -= GetTime().DeltaTime();
  if (left_ <= 0) {
    busy_ = false;
    Owner().SetActive(false);
    return;
  }
  // With a show time of 1.5 and 0.375 left, shown is 0.75: a rise of 3 puts the label 2.25 above
  // start_, and the alpha below becomes 0.5.
  const float shown = splashShowTime > 0 ? 1 - left_ / splashShowTime : 1;
  Owner().SetPosition(start_ + glm::vec3(0, rise * shown, 0));
  // Fades over the second half, so the labels of a quick run of bookings do not pile up.
  if (engine::SceneObject* canvas = canvasContainer.Get()) {
    if (auto* rect = canvas->GetComponent<engine::UiRect>()) {
      rect->SetAlpha(shown < 0.5f ? 1.0f : 2.0f * (1.0f - shown));
    }
  }
}

}  // namespace UserInterface

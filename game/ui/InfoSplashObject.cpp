#include "game/ui/InfoSplashObject.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <glm/geometric.hpp>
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
  const int n = std::snprintf(number_.data(), number_.size(), count > 0 ? "+%d" : "%d", count);
  Begin(std::string_view(number_.data(), static_cast<size_t>(n)), icon, color, at);
  numberShown_ = true;
  count_ = count;
  icon_ = icon;
  color_ = color;
}

bool InfoSplashObject::Merge(int count, std::string_view icon, const engine::Color& color,
                             const glm::vec3& at, float radius) {
  if (!busy_ || !numberShown_ || icon != icon_ || color != color_ || (count > 0) != (count_ > 0) ||
      glm::distance(start_, at) > radius) {
    return false;
  }
  const int64_t total = int64_t{count_} + count;
  if (total > INT_MAX || total < INT_MIN) {
    return false;
  }
  Play(static_cast<int>(total), icon, color, at);
  return true;
}

void InfoSplashObject::Play(std::string_view text, std::string_view icon,
                            const engine::Color& color, const glm::vec3& at) {
  Begin(text, icon, color, at);
  numberShown_ = false;
  count_ = 0;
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

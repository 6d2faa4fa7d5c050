#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/ui/InfoSplashTuning.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace UserInterface {

// One pooled floating label: a number or a text with an optional icon, shown at a point of the
// world for splashShowTime seconds of game time (frozen while the time scale is 0), rising a
// little and fading as it shows. The text goes into the label's own buffer: a show allocates
// nothing.
class InfoSplashObject : public engine::Component, public InfoSplashTuning {
 public:
  engine::Ref<engine::SceneObject> canvasContainer;
  engine::Ref<engine::UiText> splashText;
  engine::Ref<engine::UiImage> splashIcon;
  glm::vec3 infoRotation{45, 180, 0};

  bool IsBusy() const { return busy_; }

  // "+count" for a positive count, the plain number otherwise.
  void Play(int count, std::string_view icon, const engine::Color& color, const glm::vec3& at);
  // Adds `count` to the amount this label shows when it shows a number of the same sign, icon
  // and colour that started within `radius` of `at`; the label then starts its show again at
  // `at` with the running total. False (nothing changed) otherwise.
  bool Merge(int count, std::string_view icon, const engine::Color& color, const glm::vec3& at,
             float radius);
  // The amount a number label shows (0 for a text label).
  int Count() const { return count_; }
  void Play(std::string_view text, std::string_view icon, const engine::Color& color,
            const glm::vec3& at);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Begin(std::string_view text, std::string_view icon, const engine::Color& color,
             const glm::vec3& at);

  bool busy_ = false;
  bool numberShown_ = false;
  int count_ = 0;
  std::string_view icon_;
  engine::Color color_;
  float left_ = 0;
  glm::vec3 start_{0, 0, 0};
  std::array<char, 16> number_{};
};

}  // namespace UserInterface

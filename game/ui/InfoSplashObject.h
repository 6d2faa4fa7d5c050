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
  void Play(std::string_view text, std::string_view icon, const engine::Color& color,
            const glm::vec3& at);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Begin(std::string_view text, std::string_view icon, const engine::Color& color,
             const glm::vec3& at);

  bool busy_ = false;
  float left_ = 0;
  glm::vec3 start_{0, 0, 0};
  std::array<char, 16> number_{};
};

}  // namespace UserInterface

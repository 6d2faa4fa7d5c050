#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Environment {

class WorldController;

// Sets the scene's light tint (engine::SceneLight) from the day: `day` while the island is at
// peace, `invasion` while an invasion runs, blending from one to the other over `blendTime`
// seconds of game time.
class SkyTint : public engine::Component {
 public:
  engine::Ref<WorldController> world;
  engine::Color day = engine::Color::White();
  engine::Color invasion = engine::Color::White();
  float blendTime = 1.5f;

  // The tint `blend` of the way from day (0) to invasion (1).
  engine::Color At(float blend) const;

 protected:
  void Start() override;
  void Update() override;

 private:
  float blend_ = 0;
};

}  // namespace Environment

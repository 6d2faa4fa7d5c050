#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Joystick;
class SceneObject;
}  // namespace engine

// The test scene's rider: rides where the joystick points (up on the screen is north), turns
// his body that way and stays on the island.
class DemoHero : public engine::Component {
 public:
  float speed = 6;
  float islandRadius = 11;

  void SetJoystick(engine::Joystick* joystick);
  void SetBody(engine::SceneObject* body);

 protected:
  void Update() override;

 private:
  engine::Ref<engine::Joystick> joystick_;
  engine::Ref<engine::SceneObject> body_;
  float stride_ = 0;
};

#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;
class VirtualCamera;

// Drives the Camera on its object from the scene's virtual cameras, in its late step, once the
// frame's updates, routines and tweens have moved what they follow. It shows the virtual camera
// with the highest priority (the one enabled last on a tie); when that changes it blends place,
// turn and lens size from what it showed to the new camera over `blendTime` seconds of game time,
// easing in and out. The first camera it shows, it shows at once.
class CameraBrain : public Component {
 public:
  float blendTime = 1.0f;

  VirtualCamera* Live() const { return live_.Get(); }
  bool IsBlending() const { return blending_; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Pose {
    glm::vec3 position{0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};
    float size = 10;
  };

  VirtualCamera* Choose() const;
  Pose Current() const;
  void Apply(const Pose& pose);

  Ref<Camera> camera_;
  Ref<VirtualCamera> live_;
  Pose from_;
  float elapsed_ = 0;
  bool blending_ = false;
};

}  // namespace engine

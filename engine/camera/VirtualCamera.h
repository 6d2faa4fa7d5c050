#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;
class SceneObject;

// A camera placement the CameraBrain may show: its object's place and turn, and a lens size.
// With a follow target the object keeps `followOffset` (world units) from the target, catching
// up with time constant `damping` seconds (0: at once). Among the enabled virtual cameras of a
// scene the brain shows the one with the highest priority, the one enabled last on a tie.
class VirtualCamera : public Component {
 public:
  int priority = 10;
  float orthographicSize = 10;
  glm::vec3 followOffset{0, 14, -12};
  float damping = 0;

  void SetFollow(SceneObject* target);
  SceneObject* Follow() const { return follow_.Get(); }
  uint64_t EnabledOrder() const { return enabledOrder_; }

  // Moves the object after its target; called by the brain once a frame.
  void UpdatePlacement(float deltaTime);
  // Puts the object at the target's offset at once (the brain calls it when it first shows it).
  void SnapToTarget();

  // The enabled virtual cameras of `scene`, in the order they were enabled.
  static const std::vector<VirtualCamera*>& Enabled(Scene& scene);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // What a scene keeps of its virtual cameras.
  struct Registry {
    std::vector<VirtualCamera*> enabled;
    uint64_t enableCounter = 0;
  };

  Ref<SceneObject> follow_;
  uint64_t enabledOrder_ = 0;
};

}  // namespace engine

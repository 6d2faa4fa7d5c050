#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Animator;

// Turns its object about a pivot while the nearest Animator above it (its own object's or an
// ancestor's) plays a named state: a limb that swings while its body runs, a sword arm that swings
// through a strike. The turn is `degrees` × sin(2π × (the state's normalized time + `phase`))
// about `axis`, on top of the rest rotation the object had when the swing started; in any other
// state the object rests. A motion that holds turns once instead: `degrees` × sin(π/2 × the
// normalized time, up to 1), staying there until the state ends (a lid that opens). The motions
// are data (the shape looks name them).
class PartSwing : public Component {
 public:
  struct Motion {
    std::string state;
    glm::vec3 axis{1, 0, 0};
    float degrees = 0;
    float phase = 0;
    bool hold = false;
  };

  std::vector<Motion> motions;

  // The angle in degrees for `motion` at `normalizedTime` of its state.
  static float Angle(const Motion& motion, float normalizedTime);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  Ref<Animator> animator_;
  glm::quat rest_{1, 0, 0, 0};
};

}  // namespace engine

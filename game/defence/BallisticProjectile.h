#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/defence/ShellTuning.h"

namespace engine {
class Collider;
}
namespace Common {
class DependencyContainer;
}

namespace Tower {

// A gun's shell, taken from its pool: it jumps to the impact point over the solved flight time,
// damages every enemy its trigger meets on the way, bursts into a short larger blast, and a
// little later is free again under its pool container (or gone, if the container went).
class BallisticProjectile : public engine::Component, public ShellTuning {
 public:
  static constexpr float kJumpPower = 10;

  Common::DependencyContainer* dependencyContainerSO = nullptr;
  engine::Ref<engine::SceneObject> projBody;
  engine::Ref<engine::SceneObject> projTrail;
  engine::Ref<engine::Collider> projCollider;
  int power = 5;

  bool IsFree() const { return isFree_; }
  void Initialize();
  void Shot(const glm::vec3& pos, const glm::vec3& target, float time, int shotPower);
  void BlowUp();

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Turns the trail to point back along the flight, so its pieces (placed along -z) stream
  // behind the shell.
  void LateUpdate() override;

 private:
  void Free();

  engine::Ref<engine::SceneObject> parentContainer_;
  bool isFree_ = true;
  glm::vec3 lastPosition_{0, 0, 0};
};

}  // namespace Tower

#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Animator;
}

namespace Enemy {

// The bridge between an enemy and its animation state machine: sets the parameters "Speed",
// "StartAttack" and "Win", and relays the clip events — "Raise" when a blow lands, "FootL" and
// "FootR" at footfalls, "Finish" (nothing) — to the enemy.
class EnemyAnimatorController : public engine::Component {
 public:
  static constexpr float kSpeedDamp = 0.1f;

  engine::Ref<engine::Animator> enemyAnimator;  // this object's own when unset
  engine::Ref<engine::SceneObject> leftStep;
  engine::Ref<engine::SceneObject> rightStep;

  // A blow lands / a foot touches the ground (where).
  engine::Channel<> RaiseAction;
  engine::Channel<glm::vec3> StepAction;

  EnemyAnimatorController();

  void SetSpeed(float speed);
  void StopMove() { SetSpeed(0); }
  void AttackAnimation();
  void WinAnimation();
  // Back to the first state with every parameter at its default, as a new enemy's animation.
  void Restart();

  void Raise() { RaiseAction.Raise(); }
  void FootR();
  void FootL();
  void Finish() {}

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int speedKey_ = 0;
  int startAttackKey_ = 0;
  int winKey_ = 0;
};

}  // namespace Enemy

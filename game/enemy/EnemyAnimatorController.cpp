/*
 * Turns calls from an enemy into animator parameters and clip events back into channel raises.
 * Awake finds the animator and registers the handlers, and OnDestroy removes them. With no
 * animator, the calls that set parameters do nothing.
 */
#include "game/enemy/EnemyAnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace Enemy {

// The names are hashed once here, so the setters, one of which runs every frame, pass integers.
EnemyAnimatorController::EnemyAnimatorController()
    : speedKey_(engine::Animator::StringToHash("Speed")),
      startAttackKey_(engine::Animator::StringToHash("StartAttack")),
      winKey_(engine::Animator::StringToHash("Win")) {}

void EnemyAnimatorController::Awake() {
  if (!enemyAnimator) {
    enemyAnimator.Reset(Owner().GetComponent<engine::Animator>());
  }
  // The handlers hold a raw pointer to this component, which is why OnDestroy must remove them.
  if (engine::Animator* animator = enemyAnimator.Get()) {
    animator->AddEventHandler<&EnemyAnimatorController::Raise>("Raise", this);
    animator->AddEventHandler<&EnemyAnimatorController::FootL>("FootL", this);
    animator->AddEventHandler<&EnemyAnimatorController::FootR>("FootR", this);
    animator->AddEventHandler<&EnemyAnimatorController::Finish>("Finish", this);
  }
}

void EnemyAnimatorController::OnDestroy() {
  if (engine::Animator* animator = enemyAnimator.Get()) {
    animator->RemoveEventHandlers(this);
  }
}

void EnemyAnimatorController::SetSpeed(float speed) {
  if (engine::Animator* animator = enemyAnimator.Get()) {
    // The damping time goes with the frame's delta, so this is meant to be called each frame
    // rather than once per change.
    animator->SetFloat(speedKey_, speed, kSpeedDamp, GetTime().DeltaTime());
  }
}

void EnemyAnimatorController::AttackAnimation() {
  if (engine::Animator* animator = enemyAnimator.Get()) {
    animator->SetTrigger(startAttackKey_);
  }
}

void EnemyAnimatorController::WinAnimation() {
  if (engine::Animator* animator = enemyAnimator.Get()) {
    animator->SetTrigger(winKey_);
  }
}

void EnemyAnimatorController::Restart() {
  if (engine::Animator* animator = enemyAnimator.Get()) {
    animator->Restart();
  }
}

void EnemyAnimatorController::FootR() {
  // Without a foot object the step is reported at the enemy's own position.
  StepAction.Raise(rightStep ? rightStep->Position() : Owner().Position());
}

void EnemyAnimatorController::FootL() {
  StepAction.Raise(leftStep ? leftStep->Position() : Owner().Position());
}

}  // namespace Enemy

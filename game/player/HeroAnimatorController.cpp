/*
 * Hooks a handler to the rider's animator for as long as this component lives.
 */
#include "game/player/HeroAnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"

namespace PlayerCode {

void HeroAnimatorController::Awake() {
  // An animator already set wins over the one on this object.
  if (animator.Get() == nullptr) {
    animator.Reset(Owner().GetComponent<engine::Animator>());
  }
  if (engine::Animator* rider = animator.Get()) {
    rider->AddEventHandler<&HeroAnimatorController::Attack>(kHitEvent, this);
  }
}

void HeroAnimatorController::OnDestroy() {
  // The handler holds a pointer to this component, so it must go first.
  if (engine::Animator* rider = animator.Get()) {
    rider->RemoveEventHandlers(this);
  }
}

}  // namespace PlayerCode

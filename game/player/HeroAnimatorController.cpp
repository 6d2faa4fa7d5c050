#include "player/HeroAnimatorController.h"

#include "anim/Animator.h"
#include "scene/SceneObject.h"

namespace PlayerCode {

void HeroAnimatorController::Awake() {
  if (animator.Get() == nullptr) {
    animator.Reset(Owner().GetComponent<engine::Animator>());
  }
  if (engine::Animator* rider = animator.Get()) {
    rider->AddEventHandler<&HeroAnimatorController::Attack>(kHitEvent, this);
  }
}

void HeroAnimatorController::OnDestroy() {
  if (engine::Animator* rider = animator.Get()) {
    rider->RemoveEventHandlers(this);
  }
}

}  // namespace PlayerCode

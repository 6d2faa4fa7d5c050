/*
 * Turns calls from the workman's logic into Animator parameters and passes clip events back out
 * through channels. Awake has to run first, since it computes the parameter ids the setters use
 * and hooks the clip events; OnDestroy unhooks them. Without an animator the setters do nothing.
 */
#include "game/production/WorkmanAnimatorController.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace Factory {

namespace {

using ResourcesCode::ToolType;

constexpr float kSwingTime = 0.25f;
const glm::vec3 kSwing{70, 0, 0};
constexpr int kSwingVibrato = 3;

}  // namespace

void WorkmanAnimatorController::Awake() {
  speedId_ = engine::Animator::StringToHash("Speed");
  finishOperationId_ = engine::Animator::StringToHash("FinishOperation");
  startFeelingId_ = engine::Animator::StringToHash("StartFeeling");
  startMiningId_ = engine::Animator::StringToHash("StartMining");
  startHuntingId_ = engine::Animator::StringToHash("StartHunting");
  startFoodExtractionId_ = engine::Animator::StringToHash("StartFoodExtraction");
  if (engine::Animator* clips = animator.Get()) {
    clips->AddEventHandler<&WorkmanAnimatorController::Raise>("Raise", this);
    clips->AddEventHandler<&WorkmanAnimatorController::Finish>("Finish", this);
    clips->AddEventHandler<&WorkmanAnimatorController::FootR>("FootR", this);
    clips->AddEventHandler<&WorkmanAnimatorController::FootL>("FootL", this);
  }
}

void WorkmanAnimatorController::OnDestroy() {
  if (engine::Animator* clips = animator.Get()) {
    clips->RemoveEventHandlers(this);
  }
  // The swing tween runs on the hand object, so it is ended here too. The tween service is looked
  // up with a null check because this runs during teardown.
  if (engine::SceneObject* swung = hand.Get()) {
    if (auto* tweens = GetScene().FindService<engine::TweenManager>()) {
      tweens->Kill(*swung);
    }
  }
}

void WorkmanAnimatorController::SetSpeed(float speed) {
  // Damped: one call moves the parameter only part of the way to the target, so it takes repeated
  // calls over several frames to get there.
  if (engine::Animator* clips = animator.Get()) {
    clips->SetFloat(speedId_, speed, kSpeedDamping, GetTime().DeltaTime());
  }
}

void WorkmanAnimatorController::HaltMove() {
  if (engine::Animator* clips = animator.Get()) {
    clips->SetFloat(speedId_, 0.0f);
  }
}

void WorkmanAnimatorController::StartOperation(ToolType tool) {
  engine::Animator* clips = animator.Get();
  if (clips == nullptr) {
    return;
  }
  switch (tool) {
    case ToolType::Axe:
      clips->SetTrigger(startFeelingId_);
      break;
    case ToolType::Pick:
      clips->SetTrigger(startMiningId_);
      break;
    case ToolType::Knife:
      clips->SetTrigger(startFoodExtractionId_);
      break;
    case ToolType::Spear:
      clips->SetTrigger(startHuntingId_);
      break;
    // A tool with no case here sets no trigger, so the current animation goes on.
    default:
      break;
  }
}

void WorkmanAnimatorController::StopOperation() {
  if (engine::Animator* clips = animator.Get()) {
    clips->SetSpeed(1);
    clips->SetTrigger(finishOperationId_);
  }
}

// A trigger stays set until a transition consumes it; clearing a leftover one keeps it from ending
// the next operation at once.
void WorkmanAnimatorController::ClearResert() {
  if (engine::Animator* clips = animator.Get()) {
    clips->ResetTrigger(finishOperationId_);
  }
}

void WorkmanAnimatorController::Raise() {
  if (engine::SceneObject* swung = hand.Get()) {
    auto& tweens = GetScene().Service<engine::TweenManager>();
    // A strike can land while the previous swing is still running. Ending that swing and going
    // back to the identity rotation keeps the offsets from adding up.
    tweens.Kill(*swung);
    swung->SetLocalRotation(glm::quat(1, 0, 0, 0));
    tweens.ShakeRotation(*swung, kSwingTime, kSwing, kSwingVibrato, 0, true);
  }
  // Raised with or without a hand, because listeners count on the strike and not on the visible
  // swing.
  RaiseAction.Raise();
}

void WorkmanAnimatorController::Step(const engine::Ref<engine::SceneObject>& foot) {
  // With no foot object the step is reported at the workman's own position.
  const engine::SceneObject* at = foot.Get();
  StepAction.Raise(at != nullptr ? at->Position() : Owner().Position());
}

}  // namespace Factory

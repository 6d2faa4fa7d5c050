#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/resources/ToolType.h"

namespace engine {
class Animator;
}

namespace Factory {

// Drives a workman's animation: walking speed, the striking animation of each tool and its end,
// and relays the clips' events: "Raise" (a strike lands), "Finish" (a swing ends), "FootL" and
// "FootR" (a step, with the foot's position).
class WorkmanAnimatorController : public engine::Component {
 public:
  static constexpr float kSpeedDamping = 0.1f;

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SceneObject> leftStep;
  engine::Ref<engine::SceneObject> rightStep;
  // Swung a little on every strike so the work shows; may be none.
  engine::Ref<engine::SceneObject> hand;

  engine::Channel<> RaiseAction;
  engine::Channel<> FinishAction;
  engine::Channel<glm::vec3> StepAction;

  void SetSpeed(float speed);
  void StopMove() { SetSpeed(0); }
  // Speed 0 at once, not damped: a workman who has arrived strikes at once instead of finishing
  // his steps (the striking states leave for walking while the speed is up).
  void HaltMove();
  void StartOperation(ResourcesCode::ToolType tool);
  void StopOperation();
  void ClearResert();

  // Animation events.
  void Raise();
  void Finish() { FinishAction.Raise(); }
  void FootR() { Step(rightStep); }
  void FootL() { Step(leftStep); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Step(const engine::Ref<engine::SceneObject>& foot);

  int speedId_ = 0;
  int finishOperationId_ = 0;
  int startFeelingId_ = 0;
  int startMiningId_ = 0;
  int startHuntingId_ = 0;
  int startFoodExtractionId_ = 0;
};

}  // namespace Factory

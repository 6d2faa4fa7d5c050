#pragma once

#include <functional>
#include <glm/vec3.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ResourceType.h"

namespace ResourcesCode {

// One pooled flying piece of a resource kind. A flight pops the piece up, hops it along
// `resourceMoveCurve` to a hop point on physics steps at a fixed 10 units per second, then homes
// in on the target's present position in the late frame pass, optionally shrinks, disappears and
// calls its completion once. Idle pieces are inactive and not busy.
//
// The hop is stepped from FixedUpdate (its first step at once, inside Config) rather than by a
// timed routine, so that a flight allocates nothing: bursts of dozens of pieces are common.
//
// A target destroyed during the flight ends it where it is, without the completion: the
// requester that would have been told went with its target.
class ResourceMover : public engine::Component {
 public:
  using Completion = std::function<void()>;

  static constexpr float kHopSpeed = 10.0f;
  static constexpr float kHopHeight = 3.0f;
  static constexpr float kHopRadius = 2.0f;
  static constexpr float kHopArrival = 0.05f;
  static constexpr float kHomingArrival = 0.1f;
  static constexpr float kPopScale = 1.2f;
  static constexpr float kPopTime = 0.1f;
  static constexpr float kShrinkTime = 0.2f;

  // Set on the template.
  float moveSpeed = 10.0f;
  engine::AnimationCurve resourceMoveCurve;
  float yMultiplier = 4.0f;

  bool IsBusy() const { return isBusy_; }
  Common::ResourceType GetResourceType() const { return resourceType_; }
  // The homing target; null while hopping or idle.
  engine::SceneObject* Target() const { return phase_ == Phase::Homing ? target_.Get() : nullptr; }

  // Sets the kind and ends any flight: the piece is idle.
  void Init(Common::ResourceType kind);
  // Starts a flight from the piece's present position.
  void Config(engine::SceneObject& target, const Completion& callback, bool scaleEnd, bool withJump,
              bool directionMove, float delayToMove);
  // Ends a flight: shrinks first when the flight asked for it, then goes idle and calls back.
  void Hide();

 protected:
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  // Starts the hop from `from` to the hop point `to`; the piece then rests `delayToMove` seconds.
  void PlayResourceAnimation(glm::vec3 from, glm::vec3 to, float delayToMove);
  // One physics step of the hop.
  void HopStep();
  glm::vec3 HopOffset(bool directionMove, const glm::vec3& targetPosition) const;
  void StartHoming();
  void Finish();

  bool isBusy_ = false;
  Common::ResourceType resourceType_ = Common::ResourceType::None;
  engine::Ref<engine::SceneObject> target_;  // the flight's target
  Completion callback_;
  bool scaleEnd_ = false;
  enum class Phase { Idle, Hopping, Resting, Homing };
  Phase phase_ = Phase::Idle;
  glm::vec3 toPos_{0, 0, 0};
  float restLeft_ = 0;
  float resourceScale_ = 1.0f;
  float startDistanceToTarget_ = 0;
  float currencyDistance_ = 0;
};

}  // namespace ResourcesCode

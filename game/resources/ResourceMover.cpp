/*
 * Flies one piece from its present position to a target through the phases hopping, resting and
 * homing, then back to idle. Config sets up the flight, physics steps drive the hop and the rest,
 * and the late pass drives the homing, with the phase deciding which of them acts. Every ending
 * goes through Hide and Finish. The busy flag stays set from Config until Finish, so it also
 * covers the closing shrink.
 */
#include "game/resources/ResourceMover.h"

#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

namespace ResourcesCode {

namespace {

constexpr float kSpinTime = 2.0f;
constexpr float kSpinStrength = 120.0f;
constexpr int kSpinVibrato = 5;
constexpr float kSpinRandomness = 90.0f;

}  // namespace

void ResourceMover::Init(Common::ResourceType kind) {
  resourceType_ = kind;
  // Clearing the callback and the shrink flag before Hide makes it finish at once, without telling
  // an earlier requester.
  callback_ = nullptr;
  scaleEnd_ = false;
  Hide();
}

void ResourceMover::Config(engine::SceneObject& target, const Completion& callback, bool scaleEnd,
                           bool withJump, bool directionMove, float delayToMove) {
  isBusy_ = true;
  callback_ = callback;
  scaleEnd_ = scaleEnd;
  Owner().SetActive(true);
  const glm::vec3 position = Owner().Position();
  const glm::vec3 targetPosition = target.Position();
  glm::vec3 toPos = targetPosition;
  if (withJump) {
    const glm::vec3 pointToJump = HopOffset(directionMove, targetPosition);
    // The offset's second component moves the piece along z. From (1, 0, 2), an offset of (1, -1,
    // 0) gives the hop point (2, 3, 1).
    toPos = {position.x + pointToJump.x, position.y + kHopHeight, position.z + pointToJump.y};
  }
  target_ = &target;
  PlayResourceAnimation(position, toPos, delayToMove);
}

// The hop point's offset from the start. Its second component is used along z in both modes.
glm::vec3 ResourceMover::HopOffset(bool directionMove, const glm::vec3& targetPosition) const {
  engine::Random& random = engine::Random::Global();
  const glm::vec3 position = Owner().Position();
  if (!directionMove) {
    const glm::vec2 c = random.InsideUnitCircle();
    return {kHopRadius * c.x, kHopRadius * c.y, 0};
  }
  const glm::vec3 aim = targetPosition + 2.0f * random.InsideUnitSphere() - position;
  const float length = glm::length(aim);
  // The scattered aim point can fall on the piece itself, and dividing by that length would give
  // no usable direction. A zero offset makes the hop point lie straight above the start.
  if (length < engine::MathUtil::kEpsilon) {
    return {0, 0, 0};
  }
  return aim / length * glm::distance(position, targetPosition);
}

void ResourceMover::PlayResourceAnimation(glm::vec3 from, glm::vec3 to, float delayToMove) {
  engine::SceneObject& piece = Owner();
  auto& tweens = GetScene().Service<engine::TweenManager>();
  resourceScale_ = kPopScale;
  tweens.Kill(piece);
  tweens.Scale(piece, kPopScale, kPopTime);
  startDistanceToTarget_ = currencyDistance_ = glm::distance(from, to);
  // The spin loops without an end of its own; it stops when StartHoming or Hide kills the piece's
  // tweens.
  tweens.ShakeRotation(piece, kSpinTime, kSpinStrength, kSpinVibrato, kSpinRandomness, true)
      .SetLoops(-1, engine::LoopType::Incremental);
  toPos_ = to;
  restLeft_ = delayToMove;
  phase_ = Phase::Hopping;
  HopStep();
}

void ResourceMover::FixedUpdate() {
  switch (phase_) {
    case Phase::Hopping:
      HopStep();
      break;
    case Phase::Resting:
      restLeft_ -= GetTime().FixedDeltaTime();
      if (restLeft_ <= 0) {
        StartHoming();
      }
      break;
    default:
      break;
  }
}

void ResourceMover::HopStep() {
  // Tested before any movement, so a start distance of 0 never reaches the division by it in the
  // interpolation below. An arrival is therefore acted on in the step after the one that made it.
  if (currencyDistance_ <= kHopArrival) {
    if (restLeft_ > 0) {
      phase_ = Phase::Resting;
    } else {
      StartHoming();
    }
    return;
  }
  engine::SceneObject& piece = Owner();
  // Runs from 1 at the start down towards 0 at the hop point, so the curve is read backwards: with
  // a start distance of 4 and 1 left, it is evaluated at 0.25.
  const float interpolant = engine::MathUtil::Clamp01(
      engine::MathUtil::InverseLerp(0, startDistanceToTarget_, currencyDistance_));
  const glm::vec3 toPosition{
      toPos_.x, toPos_.y + resourceMoveCurve.Evaluate(interpolant) * yMultiplier, toPos_.z};
  const glm::vec3 position = engine::MathUtil::MoveTowards(piece.Position(), toPosition,
                                                           kHopSpeed * GetTime().FixedDeltaTime());
  piece.SetPosition(position);
  // Height is taken out by using the piece's own y on both sides, so the hop ends on reaching the
  // point over the ground, whatever the curve adds to y.
  currencyDistance_ = glm::distance(position, glm::vec3(toPosition.x, position.y, toPosition.z));
}

void ResourceMover::StartHoming() {
  auto& tweens = GetScene().Service<engine::TweenManager>();
  tweens.Kill(Owner());
  // Kill also removes the pop tween, which a short hop may not have completed, so the scale is
  // sent to its popped size again.
  tweens.Scale(Owner(), resourceScale_, kPopTime);
  phase_ = Phase::Homing;
}

void ResourceMover::LateUpdate() {
  if (phase_ != Phase::Homing) {
    return;
  }
  engine::SceneObject* target = target_.Get();
  if (target == nullptr) {
    // With the callback and shrink flag cleared, Hide completes within this call and nobody is
    // told.
    callback_ = nullptr;
    scaleEnd_ = false;
    Hide();
    return;
  }
  engine::SceneObject& piece = Owner();
  const glm::vec3 goal = target->Position();
  piece.SetPosition(
      engine::MathUtil::MoveTowards(piece.Position(), goal, moveSpeed * GetTime().DeltaTime()));
  if (glm::distance(piece.Position(), goal) < kHomingArrival) {
    Hide();
  }
}

void ResourceMover::Hide() {
  // Leaving the homing phase first keeps LateUpdate from moving the piece or calling Hide again
  // while it shrinks.
  phase_ = Phase::Idle;
  target_.Reset();
  auto& tweens = GetScene().Service<engine::TweenManager>();
  tweens.Kill(Owner());
  if (scaleEnd_) {
    tweens.Scale(Owner(), 0.0f, kShrinkTime).SetEase(engine::Ease::Flash).OnComplete([this] {
      Finish();
    });
    return;
  }
  Finish();
}

void ResourceMover::Finish() {
  Owner().SetActive(false);
  isBusy_ = false;
  // The callback is moved out and the piece marked free before the call, because the callback may
  // start a new flight on this same piece. Clearing the member afterwards would wipe that flight's
  // completion.
  Completion callback = std::move(callback_);
  callback_ = nullptr;
  if (callback) {
    callback();
  }
}

}  // namespace ResourcesCode

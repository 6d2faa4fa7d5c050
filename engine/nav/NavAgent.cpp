/*
 * Holds an agent's settings and wishes and hands them to NavWorld. Setters clamp, store and raise
 * paramsDirty_. Movement requests go to the world at once when the agent has a place in the crowd;
 * before that, they stay in the agent's fields.
 */
#include "engine/nav/NavAgent.h"

#include <glm/geometric.hpp>

#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void NavAgent::SetSpeed(float speed) {
  speed_ = speed < 0 ? 0 : speed;
  paramsDirty_ = true;
}

void NavAgent::SetAcceleration(float acceleration) {
  acceleration_ = acceleration < 0 ? 0 : acceleration;
  paramsDirty_ = true;
}

void NavAgent::SetRadius(float radius) {
  radius_ = radius < 0 ? 0 : radius;
  paramsDirty_ = true;
}

void NavAgent::SetHeight(float height) {
  height_ = height > 0.01f ? height : 0.01f;
  paramsDirty_ = true;
}

void NavAgent::SetAvoidance(Avoidance avoidance) {
  avoidance_ = avoidance;
  paramsDirty_ = true;
}

void NavAgent::SetAreaMask(uint16_t mask) {
  areaMask_ = mask;
  paramsDirty_ = true;
}

// The comparison is with the last destination accepted, not the last one asked for, so slow drift
// still adds up: a target moving 0.1 per call in a straight line is sent again on the third call,
// at 0.3.
bool NavAgent::SetDestination(const glm::vec3& destination) {
  // Asked again for (nearly) the same place, as game code does every frame: the path in hand
  // still serves, and planning it again would only cost time.
  if (hasDestination_ && !targetPending_ && IsOnNavMesh() &&
      glm::distance(destination, destination_) < kReplanDistance) {
    return true;
  }
  destination_ = destination;
  hasDestination_ = true;
  arrived_ = false;
  if (world_ != nullptr && IsOnNavMesh()) {
    return world_->SendTarget(*this);
  }
  targetPending_ = true;
  return true;
}

// hasDestination_ is cleared before SendTarget, which receives nothing but the agent and so has to
// find the new state in it.
void NavAgent::ResetPath() {
  hasDestination_ = false;
  arrived_ = false;
  remainingDistance_ = 0;
  if (world_ != nullptr && IsOnNavMesh()) {
    world_->SendTarget(*this);
  } else {
    targetPending_ = false;
  }
}

// An unchanged value returns early, so calling this every frame does not send the target again.
// Before placement just the flag is kept.
void NavAgent::SetStopped(bool stopped) {
  if (stopped_ == stopped) {
    return;
  }
  stopped_ = stopped;
  if (world_ != nullptr && IsOnNavMesh()) {
    if (stopped) {
      world_->StopInPlace(*this);
    } else {
      world_->SendTarget(*this);
    }
  }
}

// The object moves first, since placement starts from its position; the agent then leaves the
// crowd and is placed anew. Without a place in the crowd, only the object moves.
void NavAgent::Warp(const glm::vec3& position) {
  Owner().SetPosition(position);
  if (world_ != nullptr && IsOnNavMesh()) {
    world_->RemoveFromCrowd(*this);
    world_->PlaceAgent(*this);
  }
}

void NavAgent::OnEnable() {
  world_ = &GetScene().Service<NavWorld>();
  world_->Register(this);
}

// Settings and stopped_ survive, so an agent disabled while stopped is still stopped when enabled
// again.
void NavAgent::OnDisable() {
  if (world_ != nullptr) {
    world_->Unregister(this);
  }
  hasDestination_ = false;
  targetPending_ = false;
  arrived_ = false;
  braking_ = false;
  remainingDistance_ = 0;
}

}  // namespace engine

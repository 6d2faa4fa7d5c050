/*
 * Runs a factory workman as a state machine: he comes out, walks to a resource node, strikes it
 * until it is used up, walks back, unloads and looks for the next node or goes to hide. Tweens,
 * coroutines and animator events end a task by setting taskComplete_, and Update then lets
 * NextTask choose what follows from the state just finished. SetState clears the flag as a new
 * task begins. collectedResources_ carries the gathered count from the strikes to the unloading.
 * Global game events can cut in at any point: an invasion sends him to hide and keeps him there
 * until a period or tutorial starts.
 */
#include "game/production/WorkManController.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/core/DependencyContainer.h"
#include "game/effects/SoundManager.h"
#include "game/lifecycle/GameManager.h"
#include "game/production/FactoryController.h"
#include "game/production/WorkmanAnimatorController.h"
#include "game/production/WorkmanItemSelector.h"
#include "game/resources/ResourceController.h"
#include "game/resources/ResourcePoolController.h"

namespace Factory {

namespace {

using Common::GameManager;
using ResourcesCode::ResourceController;
using ResourcesCode::ResourcePoolController;
using ResourcesCode::ResourceState;
using ResourcesCode::ToolType;
using SoundManagerCode::SoundManager;
using SoundManagerCode::SoundType;
using State = WorkManController::WorkmanState;

// Passed for flights to the workman's hands: their units are already counted, so nothing has to
// happen on landing.
const ResourcePoolController::Completion kNoCompletion;

// Height is left out, so uneven ground does not keep him from counting as arrived.
float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

}  // namespace

void WorkManController::Awake() {
  // The wait is made once from releaseSpeed, so that value has to be set before Awake; later
  // changes do not reach the unloading.
  releaseDellay_ = engine::Wait::Seconds(releaseSpeed);
  if (engine::NavAgent* agent = navAgent.Get()) {
    agent->SetSpeed(workmanBaseSpeed);
    // The agent stays off until StartWalking turns it on.
    agent->SetEnabled(false);
  }
  if (WorkmanAnimatorController* animator = workmanAnimator.Get()) {
    animator->RaiseAction.Subscribe<&WorkManController::AnimatorRaiseReaction>(this);
    animator->FinishAction.Subscribe<&WorkManController::AnimatorFinishReaction>(this);
    animator->StepAction.Subscribe<&WorkManController::AnimatorStepReaction>(this);
  }
}

void WorkManController::OnDestroy() {
  if (WorkmanAnimatorController* animator = workmanAnimator.Get()) {
    animator->RaiseAction.Unsubscribe<&WorkManController::AnimatorRaiseReaction>(this);
    animator->FinishAction.Unsubscribe<&WorkManController::AnimatorFinishReaction>(this);
    animator->StepAction.Unsubscribe<&WorkManController::AnimatorStepReaction>(this);
  }
  // The scale tween's completion callback holds `this`, so it must be ended with the workman.
  // FindService allows for a scene that has no tween manager.
  if (auto* tweens = GetScene().FindService<engine::TweenManager>()) {
    tweens->Kill(Owner());
  }
}

void WorkManController::OnEnable() {
  GameManager::GameFallAction.Subscribe<&WorkManController::GameFallReaction>(this);
  GameManager::StartInvasionAction.Subscribe<&WorkManController::InvasionReaction>(this);
  GameManager::StartPeriodAction.Subscribe<&WorkManController::PeriodReaction>(this);
  GameManager::StartTutorialAction.Subscribe<&WorkManController::PeriodReaction>(this);
}

void WorkManController::OnDisable() {
  GameManager::GameFallAction.Unsubscribe<&WorkManController::GameFallReaction>(this);
  GameManager::StartInvasionAction.Unsubscribe<&WorkManController::InvasionReaction>(this);
  GameManager::StartPeriodAction.Unsubscribe<&WorkManController::PeriodReaction>(this);
  GameManager::StartTutorialAction.Unsubscribe<&WorkManController::PeriodReaction>(this);
}

// Hides him at once; when that completes, the Hide state begins asking whether there is work.
void WorkManController::Init(FactoryController& factory) {
  workmanFactory_ = &factory;
  HideWorkman(true);
}

ResourceController* WorkManController::ConcreteResource() const {
  return concreteResource_.Get();
}

Common::ResourceType WorkManController::Kind() const {
  const FactoryController* factory = workmanFactory_.Get();
  return factory != nullptr ? factory->FactoryType : Common::ResourceType::None;
}

// Clearing the flag here keeps the end of the old task from being taken for the end of the new
// one. Code that enters a state must therefore see to it that something sets the flag later.
void WorkManController::SetState(WorkmanState state) {
  workManPreviewState_ = workmanState_;
  workmanState_ = state;
  taskComplete_ = false;
}

// The frame step: the next task once the present one is done, then the walking animation.

void WorkManController::Update() {
  // The flag is not cleared here but by the next SetState. That is what makes a hidden workman ask
  // again each frame: TryShowWorkman returns without changing state while there is nothing to do.
  if (taskComplete_) {
    NextTask();
  }
  if (WorkmanAnimatorController* animator = workmanAnimator.Get()) {
    const engine::NavAgent* agent = navAgent.Get();
    animator->SetSpeed(agent != nullptr ? glm::length(agent->Velocity()) : 0.0f);
  }
}

// The state names the task that has just ended, and the case picks its successor. A normal round
// is Hide, Show, MoveToResource, Collect, MoveToRelease, Release, and from there either
// MoveToResource again or MoveToHide and Hide.
void WorkManController::NextTask() {
  switch (workmanState_) {
    case State::Show:
    case State::Release:
      TrySelectResource();
      break;
    case State::MoveToResource:
      CollectResource();
      break;
    case State::Collect:
      StartTask(MoveToRelease());
      break;
    case State::MoveToRelease:
      SetState(State::Release);
      StartTask(ReleaseProcess());
      break;
    case State::MoveToHide:
      HideWorkman(false);
      break;
    case State::Hide:
      TryShowWorkman();
      break;
  }
}

// Stops the routine in progress first, so two of them cannot steer him at the same time.
void WorkManController::StartTask(engine::Routine routine) {
  StopRoutine(routine_);
  routine_ = StartRoutine(std::move(routine));
}

void WorkManController::TryShowWorkman() {
  FactoryController* factory = workmanFactory_.Get();
  // He comes out only with no invasion on, room in the warehouse and a free node of the factory's
  // kind.
  if (invasionMode_ || factory == nullptr || dependencyContainerSO == nullptr ||
      !factory->CanReceiveResources() || !dependencyContainerSO->HasFreeResource(Kind())) {
    return;  // asked again next frame
  }
  SetState(State::Show);
  ScaleTo(1, hideSpeed);
}

void WorkManController::TrySelectResource() {
  FactoryController* factory = workmanFactory_.Get();
  ResourceController* node = nullptr;
  // A full warehouse is handled like a missing node: both leave `node` null and send him to hide.
  if (factory != nullptr && factory->CanReceiveResources() && dependencyContainerSO != nullptr) {
    node = dynamic_cast<ResourceController*>(
        dependencyContainerSO->GetResource(Kind(), Owner().Position()));
  }
  if (node == nullptr) {
    StartTask(MoveToHide());
    return;
  }
  concreteResource_ = node;
  StartTask(MoveToResource());
}

void WorkManController::HideWorkman(bool immediately) {
  SetState(State::Hide);
  ScaleTo(0, immediately ? 0.0f : hideSpeed);
}

void WorkManController::ScaleTo(float scale, float seconds) {
  auto& tweens = GetScene().Service<engine::TweenManager>();
  // Showing and hiding scale the same object, so a tween still running is ended before the new one
  // starts.
  tweens.Kill(Owner());
  // Completes the task only if nothing else has started meanwhile (an invasion, ...).
  const WorkmanState state = workmanState_;
  tweens.Scale(Owner(), scale, seconds).OnComplete([this, state] {
    if (workmanState_ == state) {
      taskComplete_ = true;
    }
  });
}

void WorkManController::ShowTool(ToolType tool) {
  if (WorkmanItemSelector* selector = itemSelector.Get()) {
    selector->ItemShow(tool);
  }
}

// Walking.

void WorkManController::StartWalking(const glm::vec3& destination, float stopAt) {
  engine::NavAgent* agent = navAgent.Get();
  if (agent == nullptr) {
    return;
  }
  agent->stoppingDistance = stopAt;
  agent->SetEnabled(true);
  agent->SetDestination(destination);
}

// Without a navigation surface (a bare test scene) he walks straight.
void WorkManController::Walk(const glm::vec3& destination) {
  // Moves him by hand only if the scene has no navigation surface. On a surface the agent does the
  // walking, and a second mover would fight with it.
  const engine::NavAgent* agent = navAgent.Get();
  if (agent != nullptr && agent->IsOnNavMesh()) {
    return;
  }
  const auto* world = GetScene().FindService<engine::NavWorld>();
  if (world != nullptr && world->HasSurface()) {
    return;
  }
  const glm::vec3 from = Owner().Position();
  glm::vec3 to(destination.x, from.y, destination.z);
  const float step = workmanBaseSpeed * GetTime().DeltaTime();
  const float left = glm::distance(from, to);
  // Lands exactly on the target when it is within one step, so he cannot overshoot and swing back.
  // At speed 5 and a frame of 0.02 s the step is 0.1: with 0.4 left he covers a quarter of the
  // way. A distance of 0 takes the first branch and avoids a division by zero.
  Owner().SetPosition(left <= step ? to : from + (to - from) * (step / left));
}

void WorkManController::Stand() {
  if (engine::NavAgent* agent = navAgent.Get()) {
    agent->SetEnabled(false);
  }
  if (WorkmanAnimatorController* animator = workmanAnimator.Get()) {
    animator->HaltMove();
  }
}

bool WorkManController::Near(const glm::vec3& destination, float stopAt) const {
  const engine::NavAgent* agent = navAgent.Get();
  if (agent != nullptr && agent->IsOnNavMesh() && agent->Arrived()) {
    return true;  // as near as the surface lets him come
  }
  return GroundDistance(Owner().Position(), destination) <= stopAt;
}

void WorkManController::Face(const glm::vec3& point) {
  const glm::vec3 at = Owner().Position();
  // Standing on the point leaves no direction to look in, so he keeps his present one. The target
  // is taken at his own height, which keeps him upright.
  if (GroundDistance(at, point) > 1e-4f) {
    Owner().LookAt({point.x, at.y, point.z});
  }
}

// Walks to the node's contact point, which is read once at the start, and then turns to the node.
engine::Routine WorkManController::MoveToResource() {
  SetState(State::MoveToResource);
  ResourceController* node = concreteResource_.Get();
  if (node == nullptr) {
    taskComplete_ = true;
    co_return;
  }
  const ToolType tool = node->NeededTool();
  // Other tools have no strike sound here; AnimatorRaiseReaction skips the sound for None.
  instrumentSound_ = tool == ToolType::Axe    ? SoundType::Axe
                     : tool == ToolType::Pick ? SoundType::Pick
                                              : SoundType::None;
  ShowTool(tool);
  const glm::vec3 destination = node->ContactPointPosition();
  StartWalking(destination, stoppingDistance);
  while (!Near(destination, stoppingDistance)) {
    Walk(destination);
    co_await engine::Wait::NextFrame();
  }
  Stand();
  // The node is looked up again because it may have gone during the frames spent walking.
  if (ResourceController* still = concreteResource_.Get()) {
    Face(still->Owner().Position());
  }
  // Let go of before the task is marked complete, as the next StartTask calls StopRoutine on
  // whatever routine_ still holds.
  routine_.Forget();
  taskComplete_ = true;
}

engine::Routine WorkManController::MoveToRelease() {
  SetState(State::MoveToRelease);
  FactoryController* factory = workmanFactory_.Get();
  // Without a factory the target is his own position, so the walk ends at once and the state
  // machine moves on.
  const glm::vec3 destination =
      factory != nullptr ? factory->WorkmanReleasePoint() : Owner().Position();
  StartWalking(destination, stoppingReleaseDistance);
  while (!Near(destination, stoppingReleaseDistance)) {
    Walk(destination);
    co_await engine::Wait::NextFrame();
  }
  Stand();
  if (FactoryController* still = workmanFactory_.Get()) {
    Face(still->WorkmanShowPosition());
  }
  routine_.Forget();
  taskComplete_ = true;
}

engine::Routine WorkManController::MoveToHide() {
  SetState(State::MoveToHide);
  FactoryController* factory = workmanFactory_.Get();
  const glm::vec3 destination =
      factory != nullptr ? factory->WorkmanShowPosition() : Owner().Position();
  StartWalking(destination, stoppingDistance);
  while (!Near(destination, stoppingDistance)) {
    Walk(destination);
    co_await engine::Wait::NextFrame();
  }
  // Unlike the other two walks, this one does not call Stand.
  routine_.Forget();
  taskComplete_ = true;  // the agent stays on
}

// Work at the node.

void WorkManController::CollectResource() {
  // Starts the striking and returns. The end of the task comes later, from AnimatorFinishReaction.
  SetState(State::Collect);
  ResourceController* node = concreteResource_.Get();
  if (node == nullptr) {
    taskComplete_ = true;  // the node went: carry what he has
    return;
  }
  // Remembered now because the node may be gone by the time the units are unloaded.
  carriedKind_ = node->GetResourceType();
  if (WorkmanAnimatorController* animator = workmanAnimator.Get()) {
    animator->StartOperation(node->NeededTool());
  }
}

void WorkManController::AnimatorRaiseReaction() {
  ResourceController* node = concreteResource_.Get();
  // Only a strike at the node counts: one that lands on the way home gathers nothing.
  if (workmanState_ != State::Collect || node == nullptr) {
    return;
  }
  const int units = node->CollectResource();
  // Units are counted at the strike, so the total does not depend on the flights that show them.
  collectedResources_ += units;
  if (instrumentSound_ != SoundType::None) {
    SoundManager::PlaySomeSoundOnceAtPosition.Raise(instrumentSound_, Owner().Position());
  }
  FlyToCarryPoint(node->GetCorrectResPosition(), units);
}

void WorkManController::FlyToCarryPoint(const glm::vec3& from, int units) {
  auto& flight = ResourcePoolController::PlayResourceMoveWithJumpAction;
  engine::SceneObject* target = resTarget.Get();
  // With no one to fly the units or no place to fly to, only the picture is lost.
  if (!flight.HasSubscribers() || target == nullptr) {
    return;
  }
  for (int i = 0; i < units; ++i) {
    flight.Raise(from, *target, carriedKind_, kNoCompletion, false, 0.0f);
  }
}

void WorkManController::AnimatorFinishReaction() {
  ResourceController* node = concreteResource_.Get();
  // A second finish event can arrive before Update has acted on the first; the flag check ignores
  // it.
  if (workmanState_ != State::Collect || taskComplete_) {
    return;
  }
  // A node that has gone is treated like one that is used up, so he does not go on striking at
  // nothing.
  if (node != nullptr && node->GetResourceState() != ResourceState::Unavailable) {
    return;  // the striking goes on
  }
  taskComplete_ = true;
  ShowTool(ToolType::None);
  if (WorkmanAnimatorController* animator = workmanAnimator.Get()) {
    animator->StopOperation();
  }
}

// Unloading: batches of 1, 2, 4, ... every releaseSpeed seconds, one flight per unit.

engine::Routine WorkManController::ReleaseProcess() {
  // The batch size doubles, which keeps large loads from taking long: 10 units leave as 1, 2, 4
  // and then the remaining 3.
  int batch = 1;
  while (collectedResources_ > 0) {
    const int units = std::min(batch, collectedResources_);
    FactoryController* factory = workmanFactory_.Get();
    auto& flight = ResourcePoolController::PlayResourceMoveWithJumpAction;
    const engine::SceneObject* carry = resTarget.Get();
    const glm::vec3 from = carry != nullptr ? carry->Position() : Owner().Position();
    for (int i = 0; i < units && factory != nullptr; ++i) {
      // Asked again for each unit, since the warehouse can fill up in the middle of a batch.
      if (!factory->CanReceiveResources()) {
        continue;  // the warehouse is full: the unit is dropped
      }
      if (flight.HasSubscribers()) {
        flight.Raise(from, *factory->GetPlacePosition(), carriedKind_,
                     factory->PlaceResourceCallback(), true, 0.0f);
      } else {
        factory->PlaceResource();  // nothing to fly with: booked at once
      }
    }
    // Subtracted before the wait, so if an invasion stops the routine there, only units not yet
    // sent remain counted. Dropped units are subtracted too, which lets the loop end with a full
    // warehouse.
    collectedResources_ -= units;
    // Stops doubling above 2^29: the largest batch is 2^30, which still fits a 32-bit int.
    batch = batch > (1 << 29) ? batch : batch * 2;
    co_await releaseDellay_;
  }
  routine_.Forget();
  taskComplete_ = true;
}

// Reactions.

void WorkManController::InvasionReaction() {
  // Keeps TryShowWorkman from bringing him out again once he has hidden.
  invasionMode_ = true;
  // Only the Collect state has a strike animation to end. The units gathered so far are not
  // cleared and stay counted for a later unloading.
  if (workmanState_ == State::Collect) {
    ShowTool(ToolType::None);
    if (WorkmanAnimatorController* animator = workmanAnimator.Get()) {
      animator->StopOperation();
    }
  }
  StartTask(MoveToHide());
}

// Lowering the flag is enough: a hidden workman asks each frame and comes out once there is work.
void WorkManController::PeriodReaction() {
  invasionMode_ = false;
}

void WorkManController::GameFallReaction() {
  GetScene().Destroy(Owner());
}

}  // namespace Factory

/*
 * Runs a resource node through its cycle: spawning shows its pieces and registers it with the
 * container as available, selection marks it busy, and each collection hides one piece. The
 * collection that brings the hit points to zero makes it unavailable and starts a timed routine
 * that spawns it again. The hit points double as the index of the next piece to hide, which ties
 * collecting and the piece position together.
 */
#include "game/resources/ResourceController.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/core/DependencyContainer.h"
#include "game/effects/ScaleShake.h"
#include "game/lifecycle/GameManager.h"
#include "game/resources/ResourcesStorage.h"

namespace ResourcesCode {

namespace {

constexpr float kMaxTurnDegrees = 180.0f;

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* target = object.Get()) {
    target->SetActive(shown);
  }
}

}  // namespace

void ResourceController::Awake() {
  concreteResource_ =
      resourcesStorageSO != nullptr ? resourcesStorageSO->GetResource(resourceType) : nullptr;
  respownWait_ = engine::Wait::Seconds(respownTime);
}

void ResourceController::OnEnable() {
  SpownResource();
  Common::GameManager::LevelStartAction.Subscribe<&ResourceController::SpownResource>(this);
}

void ResourceController::OnDisable() {
  Common::GameManager::LevelStartAction.Unsubscribe<&ResourceController::SpownResource>(this);
  if (engine::SceneObject* body = resourceBody.Get()) {
    // Stops the shake started on the body, so it does not run on while the node is disabled.
    GetScene().Service<engine::TweenManager>().Kill(*body);
  }
}

glm::vec3 ResourceController::ContactPointPosition() const {
  const engine::SceneObject* point = contactPoint_.Get();
  return point != nullptr ? point->Position() : Owner().Position();
}

void ResourceController::SpownResource() {
  if (contactPoints.empty()) {
    SetShown(resourceBody, false);
    return;
  }
  if (PieceCount() < 2) {
    // The node layouts refuse such a node; one made otherwise is never offered to a workman.
    if (!reportedTooFewPieces_) {
      reportedTooFewPieces_ = true;
      engine::Log::Error("Resource node \"" + Owner().Name() +
                         "\" has fewer than two pieces and is not offered to workmen");
    }
    return;
  }
  // Piece 0 is never hidden by collecting. With 4 pieces this starts at 3; three collections hide
  // pieces 3, 2 and 1, and the node is then depleted with piece 0 still showing.
  hp_ = PieceCount() - 1;
  engine::Random& random = engine::Random::Global();
  if (engine::SceneObject* body = resourceBody.Get()) {
    const float turn = glm::radians(random.Range(0.0f, kMaxTurnDegrees));
    // Multiplied onto the present rotation, so turns add up from one spawn to the next.
    body->SetLocalRotation(body->LocalRotation() * glm::angleAxis(turn, glm::vec3(0, 1, 0)));
  }
  for (const auto& piece : resourceKinds) {
    SetShown(piece, true);
  }
  contactPoint_ =
      contactPoints[static_cast<size_t>(random.Range(0, static_cast<int>(contactPoints.size())))];
  // Set before registering, so the container receives a node that is already available.
  state_ = ResourceState::Available;
  if (dependencyContainerSO != nullptr) {
    dependencyContainerSO->RegisterResource(this);
  }
  Shake(false);
}

void ResourceController::SelectResource() {
  state_ = ResourceState::Busy;
}

int ResourceController::CollectResource() {
  // Refuses a depleted or never spawned node as well as one without a catalogue record; the state
  // and the pieces stay as they were and the yield is 0.
  if (hp_ <= 0 || hp_ >= PieceCount() || concreteResource_ == nullptr) {
    return 0;
  }
  SetShown(resourceKinds[static_cast<size_t>(hp_)], false);
  Shake(true);
  --hp_;
  if (hp_ == 0) {
    state_ = ResourceState::Unavailable;
    StopRoutine(respownRoutine_);
    respownRoutine_ = StartRoutine(ReSpownResource());
  }
  return concreteResource_->ResourceCount;
}

glm::vec3 ResourceController::GetCorrectResPosition() const {
  // Gives the piece the next collection will hide. After a collection hp_ has already moved down,
  // so a caller wanting the place of the piece being taken must ask first.
  if (hp_ >= 0 && hp_ < PieceCount()) {
    if (const engine::SceneObject* piece = resourceKinds[static_cast<size_t>(hp_)].Get()) {
      return piece->Position();
    }
  }
  return Owner().Position();
}

engine::Routine ResourceController::ReSpownResource() {
  co_await respownWait_;
  // The handle refers to this very routine, which is about to end, so it is let go before the node
  // starts a new cycle.
  respownRoutine_.Forget();
  SpownResource();
}

void ResourceController::Shake(bool eased) {
  engine::SceneObject* body = resourceBody.Get();
  if (body == nullptr) {
    return;
  }
  engine::TweenHandle shake = Effects::ScaleShake::FromOne(*body, shakeTime);
  if (eased) {
    shake.SetEase(engine::Ease::OutQuad);
  }
}

}  // namespace ResourcesCode

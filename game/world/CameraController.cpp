/*
 * Connects the scene's cameras to the game's events. Awake hands the main camera's object and the
 * UI target to the shared container. While the component is enabled, game events call the
 * reactions: a level start assigns follow targets, while period, tutorial and invasion starts set
 * the player camera's orthographic size. Camera references are resolved at each use, so an empty
 * one skips its step.
 */
#include "game/world/CameraController.h"

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "game/core/DependencyContainer.h"
#include "game/defence/CastleController.h"
#include "game/lifecycle/GameManager.h"
#include "game/player/PlayerController.h"

namespace Environment {

using Common::GameManager;

void CameraController::Awake() {
  if (dependencyContainerSO == nullptr) {
    return;
  }
  engine::Camera* camera = mainCamera.Get();
  dependencyContainerSO->SetCamera(camera != nullptr ? &camera->Owner() : nullptr);
  dependencyContainerSO->SetWorldUiTarget(worldUITarget.Get());
}

void CameraController::OnEnable() {
  GameManager::LevelStartAction.Subscribe<&CameraController::LevelStartReaction>(this);
  GameManager::StartPeriodAction.Subscribe<&CameraController::StartPeriodReaction>(this);
  // The tutorial shares the period reaction, so both use periodCamSize.
  GameManager::StartTutorialAction.Subscribe<&CameraController::StartPeriodReaction>(this);
  GameManager::StartInvasionAction.Subscribe<&CameraController::StartInvasionReaction>(this);
}

void CameraController::OnDisable() {
  GameManager::LevelStartAction.Unsubscribe<&CameraController::LevelStartReaction>(this);
  GameManager::StartPeriodAction.Unsubscribe<&CameraController::StartPeriodReaction>(this);
  GameManager::StartTutorialAction.Unsubscribe<&CameraController::StartPeriodReaction>(this);
  GameManager::StartInvasionAction.Unsubscribe<&CameraController::StartInvasionReaction>(this);
}

void CameraController::LevelStartReaction() {
  if (dependencyContainerSO == nullptr) {
    return;
  }
  if (engine::VirtualCamera* camera = playerCamera.Get()) {
    // The hero is looked up at each level start, so it must be in the container by then; without
    // one the camera's follow target is cleared.
    PlayerCode::PlayerController* hero = dependencyContainerSO->GetPlayerController();
    camera->SetFollow(hero != nullptr ? &hero->Owner() : nullptr);
  }
  if (engine::VirtualCamera* camera = areaCamera.Get()) {
    Castle::CastleController* castle = dependencyContainerSO->GetCastleController();
    camera->SetFollow(castle != nullptr ? &castle->Owner() : nullptr);
  }
}

void CameraController::StartPeriodReaction() {
  if (engine::VirtualCamera* camera = playerCamera.Get()) {
    // A larger orthographic size shows more of the world: with the defaults, 12 here against 10 in
    // an invasion.
    camera->orthographicSize = periodCamSize;
  }
}

void CameraController::StartInvasionReaction() {
  if (engine::VirtualCamera* camera = playerCamera.Get()) {
    camera->orthographicSize = invasionCamSize;
  }
}

}  // namespace Environment

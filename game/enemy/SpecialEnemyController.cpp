/*
 * Lets a guard hold its post, fight the hero and return in a later game. At level start it either
 * dies at once, when the save game already lists its id, or is shown and added to the world. The
 * award step records the id before the base class handles the reward, and the shrink-out ends in
 * hiding, which keeps the object for another level start.
 */
#include "game/enemy/SpecialEnemyController.h"

#include <algorithm>

#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Player.h"
#include "game/effects/SoundManager.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/world/WorldController.h"

namespace Enemy {

using Common::GameManager;

void SpecialEnemyController::OnEnable() {
  GameManager::LevelStartAction.Subscribe<&SpecialEnemyController::LevelStartReaction>(this);
  if (Started()) {
    LevelStartReaction();  // its tile opened during the game: it takes its post now
  }
}

void SpecialEnemyController::OnDisable() {
  GameManager::LevelStartAction.Unsubscribe<&SpecialEnemyController::LevelStartReaction>(this);
}

bool SpecialEnemyController::PastEvent() const {
  if (playerStorageSO == nullptr) {
    return false;
  }
  const std::vector<int>& past = playerStorageSO->ConcretePlayer().PastEvents();
  return std::find(past.begin(), past.end(), enemyID) != past.end();
}

void SpecialEnemyController::LevelStartReaction() {
  if (PastEvent()) {
    EnemyDie();
    return;
  }
  Environment::WorldController* world =
      dependencyContainerSO != nullptr ? dependencyContainerSO->GetWorldController() : nullptr;
  if (world == nullptr) {
    return;
  }
  beaten_ = false;
  Show(true);
  world->AddEnemy(*this);
}

void SpecialEnemyController::SelectTarget() {
  engine::SceneObject* hero = Hero();
  // A hero out of range clears the target: with a detect distance of 4 he is chosen at 4.0 and
  // dropped at 4.1.
  SetTarget(hero != nullptr && DistanceTo(*hero) <= playerDetectDistance ? hero : nullptr, false);
}

bool SpecialEnemyController::CanAttack() {
  // A running attack keeps the answer true even when the hero has stepped out of reach.
  if (InAttack()) {
    return true;
  }
  const engine::SceneObject* target = SelectedTarget();
  return target != nullptr && DistanceTo(*target) <= playerAttackDistance;
}

void SpecialEnemyController::Attack() {
  engine::SceneObject* hero = Hero();
  // Without a hero it aims at a point straight ahead, which keeps its present facing.
  FaceAndAttack(hero != nullptr ? hero->Position() : Owner().Position() + Owner().Forward());
}

void SpecialEnemyController::AnimatorRaiseReaction() {
  SoundManagerCode::SoundManager::PlaySomeSoundOnce.Raise(SoundManagerCode::SoundType::EnemyAttack);
  StrikeHero();
}

void SpecialEnemyController::IssueAnAward() {
  if (playerStorageSO != nullptr) {
    playerStorageSO->ConcretePlayer().CloseEvent(enemyID);
  }
  EnemyController::IssueAnAward();
}

// Replaces the base version, which would pool or remove the object.
void SpecialEnemyController::Vanish() {
  beaten_ = true;
  Show(false);
}

void SpecialEnemyController::Show(bool shown) {
  if (engine::SceneObject* parts = body.Get()) {
    parts->SetActive(shown);
  }
  if (engine::NavAgent* agent = navAgent.Get()) {
    agent->SetEnabled(shown);
  }
  // The shrink-out has left the guard small, so full size is restored on showing.
  if (shown) {
    Owner().SetLocalScale({1, 1, 1});
  }
}

}  // namespace Enemy

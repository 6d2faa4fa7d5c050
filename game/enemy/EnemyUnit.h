#pragma once

#include <string>

#include "game/enemy/EnemyType.h"

namespace Behaviour {
class BehaviourState;
}

namespace Enemy {

// One entry of the enemy catalogue: the enemy type, the template the world copies to spawn it,
// and the tuning the template gives the enemy controller.
struct EnemyUnit {
  // The most hit points, blow or reward a catalogue entry may give (before scaling by days); the
  // castle's hit points keep to the same.
  static constexpr int kMaxStrength = 1000000;

  EnemyType GetEnemyType = EnemyType::None;
  std::string EnemyController;  // name of the enemy template

  int enemyBaseHP = 100;              // hit points before scaling by days
  int enemyBasePower = 10;            // damage of one blow before scaling
  float enemySpeed = 3.5f;            // navigation agent speed
  float castleAttackDistance = 1.0f;  // reach when the target is a castle attack point
  float playerAttackDistance = 1.5f;  // reach when the target is the hero
  float playerDetectDistance = 4.0f;  // the hero becomes the target within this distance
  float attackDuration = 1.0f;        // seconds one attack occupies the enemy
  float interactionSpeed = 0.3f;      // seconds of the grow-in and the shrink-out
  int rewardValue = 5;                // coins the reward request carries when killed

  // Behaviour states by name, and the states of the catalogue's graph they name (set by the
  // loader; null until then).
  std::string currentStateName;
  std::string remainStateName;
  const Behaviour::BehaviourState* currentState = nullptr;
  const Behaviour::BehaviourState* remainState = nullptr;

  // Strength after `days` survived days: base + trunc(days * 0.1 * base), in single precision.
  static int ScaleByDays(int baseValue, float days);
  int ScaledHP(float days) const { return ScaleByDays(enemyBaseHP, days); }
  int ScaledPower(float days) const { return ScaleByDays(enemyBasePower, days); }
};

}  // namespace Enemy

#pragma once

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/enemy/BehaviourGraph.h"
#include "game/enemy/EnemyController.h"
#include "game/enemy/EnemyUnit.h"
#include "game/player/PlayerController.h"
#include "tests/support/TestIsland.h"

// Real enemies on the small test islands: the shipped shape of the behaviour graph, bodies for
// the templates, a castle tile, a portal and the meadows between them.
namespace enemyisland {

using testisland::HexState;
using testisland::HexType;
using testisland::Tile;

// Chase (select a target, walk to it) → Attack (stop, strike) while it can attack → Chase; Idle
// without a target; Remain is the marker.
inline void AddShippedGraph(Behaviour::BehaviourGraph& graph) {
  using Behaviour::BehaviourGraph;
  auto action = [](const char* name) { return BehaviourGraph::FindAction(name); };
  auto decision = [](const char* name) { return BehaviourGraph::FindDecision(name); };
  Behaviour::BehaviourState& remain = graph.AddState("Remain");
  Behaviour::BehaviourState& chase = graph.AddState("Chase");
  Behaviour::BehaviourState& attack = graph.AddState("Attack");
  Behaviour::BehaviourState& idle = graph.AddState("Idle");
  graph.SetRemainState(&remain);
  chase.SetActions({action("EnemySelectTargetAction"), action("EnemyMoveAction")});
  chase.SetTransitions({{decision("EnemyMoveDecision"), &remain, &idle},
                        {decision("EnemyAttackDecision"), &attack, &remain}});
  attack.SetActions(
      {action("EnemySelectTargetAction"), action("EnemyStopAction"), action("EnemyAttackAction")});
  attack.SetTransitions({{decision("EnemyAttackDecision"), &remain, &chase}});
  idle.SetActions({action("EnemyStopAction"), action("EnemySelectTargetAction")});
  idle.SetTransitions({{decision("EnemyAttackDecision"), &attack, &remain},
                       {decision("EnemyMoveDecision"), &chase, &remain}});
}

// A castle at (0, 0), meadows east of it and an open portal at (3, 0).
inline std::vector<Environment::IslandTile> Tiles() {
  return {Tile({0, 0}, HexType::Castle, HexState::Open),
          Tile({1, 0}, HexType::None, HexState::Open), Tile({2, 0}, HexType::None, HexState::Open),
          Tile({3, 0}, HexType::Portal, HexState::Open),
          Tile({0, -1}, HexType::None, HexState::Open)};
}

// One kind of enemy, "Lizard", with the tuning given; a body of one box.
inline void UseEnemies(testisland::TestGame& game, Enemy::EnemyUnit unit) {
  AddShippedGraph(game.assets.behaviour);
  unit.GetEnemyType = Enemy::EnemyType::Lizard;
  unit.EnemyController = "Lizard";
  unit.currentState = game.assets.behaviour.FindState("Chase");
  unit.remainState = game.assets.behaviour.RemainState();
  game.assets.enemies = Enemy::EnemyStorage({unit});
  Common::InvasionLayout::EnemyLook look;
  look.name = "Lizard";
  look.parts.push_back(ResourcesCode::ResourcePieceLook::Plain(
      engine::Visual::Shape::Box, {0.5f, 0.5f, 0.9f}, {0, 0.25f, 0}, engine::Color::White()));
  game.assets.invasion.enemies = {look};
}

inline Common::GameBaseParameters Timing(float period, float invasion) {
  Common::GameBaseParameters parameters;
  parameters.PeriodDuration = period;
  parameters.InvasionDuration = invasion;
  parameters.BaseTimeBetweenEnemies = 1e6f;  // the tests spawn by hand
  parameters.MinimumTimeBetweenEnemies = 1e6f;
  parameters.GradeColors = {engine::Color::White()};
  return parameters;
}

inline PlayerCode::PlayerController& Hero(testisland::TestGame& game) {
  return *game.scene.FindComponent<PlayerCode::PlayerController>();
}

// The enemies the world holds now, in its order.
inline std::vector<Enemy::EnemyController*> Living(testisland::TestGame& game) {
  std::vector<Enemy::EnemyController*> out;
  engine::SceneObject* container = game.World().enemiesContainer.Get();
  for (size_t i = 0; container != nullptr && i < container->ChildCount(); ++i) {
    auto* enemy = container->Child(i).GetComponent<Enemy::EnemyController>();
    if (enemy != nullptr && container->Child(i).ActiveSelf() && !enemy->Dying()) {
      out.push_back(enemy);
    }
  }
  return out;
}

}  // namespace enemyisland

/*
 * Loads the catalogue of enemy kinds and finds an entry by its type. Read walks the "Enemies"
 * list, ReadUnit fills and checks one entry, and ResolveState turns its state names into pointers
 * into the behaviour graph. Problems are reported through the reader while loading goes on. The
 * units keep those plain pointers, so the graph must outlive the storage.
 */
#include "game/enemy/EnemyStorage.h"

#include <string>

#include "game/core/AssetReader.h"
#include "game/enemy/BehaviourGraph.h"
#include "game/enemy/EnemyTypeNames.h"

namespace Enemy {

using Common::AssetReader;
using Common::Need;
namespace Names = Common::EnumNames;

// A linear search; null means the catalogue has no such kind, so callers must check. The pointer
// refers into this storage's own list.
const EnemyUnit* EnemyStorage::GetConcreteEnemy(EnemyType enemyType) const {
  for (const EnemyUnit& unit : enemies_) {
    if (unit.GetEnemyType == enemyType) {
      return &unit;
    }
  }
  return nullptr;
}

namespace {

constexpr float kFar = 1000.0f;  // no distance or duration in the game comes near this

void ReadTuning(AssetReader& entry, EnemyUnit& unit) {
  constexpr int kMost = EnemyUnit::kMaxStrength;
  // Hit points start at 1, since an enemy with 0 would have no life to lose, while power and
  // reward may be 0.
  entry.Int("enemyBaseHP", unit.enemyBaseHP, Need::Required, 1, kMost);
  entry.Int("enemyBasePower", unit.enemyBasePower, Need::Required, 0, kMost);
  entry.Float("enemySpeed", unit.enemySpeed, Need::Required, 0.01f, kFar);
  entry.Float("castleAttackDistance", unit.castleAttackDistance, Need::Required, 0.0f, kFar);
  entry.Float("playerAttackDistance", unit.playerAttackDistance, Need::Required, 0.0f, kFar);
  entry.Float("playerDetectDistance", unit.playerDetectDistance, Need::Required, 0.0f, kFar);
  entry.Float("attackDuration", unit.attackDuration, Need::Required, 0.01f, kFar);
  entry.Float("interactionSpeed", unit.interactionSpeed, Need::Optional, 0.0f, kFar);
  entry.Int("rewardValue", unit.rewardValue, Need::Required, 0, kMost);
}

// Resolves a state name of an entry in the graph.
const Behaviour::BehaviourState* ResolveState(AssetReader& entry, std::string_view key,
                                              const std::string& name,
                                              const Behaviour::BehaviourGraph* graph) {
  // An empty name or an absent graph gives null without a report; only a name the graph does not
  // know is reported here.
  if (name.empty() || graph == nullptr) {
    return nullptr;
  }
  const Behaviour::BehaviourState* state = graph->FindState(name);
  if (state == nullptr) {
    entry.FieldProblem(key, AssetReader::Quote(name) + " is not a state of the behaviour graph");
  }
  return state;
}

EnemyUnit ReadUnit(AssetReader& entry, const Behaviour::BehaviourGraph* graph) {
  EnemyUnit unit;
  // The check for None runs only when the field was read successfully, so a bad value does not
  // bring a second report.
  if (entry.Enum("EnemyType", unit.GetEnemyType, Names::kEnemyType, Need::Required) &&
      unit.GetEnemyType == EnemyType::None) {
    entry.FieldProblem("EnemyType", "must name an enemy kind, not \"None\"");
  }
  entry.Text("EnemyController", unit.EnemyController, Need::Required, false);
  ReadTuning(entry, unit);
  entry.Text("currentState", unit.currentStateName, Need::Required, false);
  entry.Text("remainState", unit.remainStateName, Need::Optional, false);
  unit.currentState = ResolveState(entry, "currentState", unit.currentStateName, graph);
  // An entry that names no remain state takes the graph's own, so one marker can serve all such
  // entries.
  if (unit.remainStateName.empty()) {
    unit.remainState = graph != nullptr ? graph->RemainState() : nullptr;
  } else {
    unit.remainState = ResolveState(entry, "remainState", unit.remainStateName, graph);
  }
  // Null is excluded first, because two states that both failed to resolve would otherwise compare
  // equal and be reported as this problem.
  if (unit.currentState != nullptr && unit.currentState == unit.remainState) {
    entry.FieldProblem("currentState", "is the remain state, which is never entered");
  }
  return unit;
}

}  // namespace

EnemyStorage EnemyStorage::Read(AssetReader& file, const Behaviour::BehaviourGraph* graph) {
  std::vector<EnemyUnit> enemies;
  file.List("Enemies", Need::Required, "EnemyType", [&](AssetReader& entry, std::size_t) {
    EnemyUnit unit = ReadUnit(entry, graph);
    for (std::size_t i = 0; i < enemies.size(); ++i) {
      // The first entry of a kind is kept. If entries 0 and 2 share a type, entry 2 is reported
      // against index 0 and dropped.
      if (enemies[i].GetEnemyType == unit.GetEnemyType) {
        entry.Duplicate(Names::NameOf(Names::kEnemyType, unit.GetEnemyType), i);
        // Leaves only this entry's callback, not Read.
        return;
      }
    }
    enemies.push_back(std::move(unit));
  });
  return EnemyStorage(std::move(enemies));
}

}  // namespace Enemy

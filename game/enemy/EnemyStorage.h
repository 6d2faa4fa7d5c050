#pragma once

#include <utility>
#include <vector>

#include "game/enemy/EnemyType.h"
#include "game/enemy/EnemyUnit.h"

namespace Behaviour {
class BehaviourGraph;
}

namespace Common {
class AssetReader;
}

namespace Enemy {

// The enemy catalogue: the enemies an invasion spawns, in file order.
class EnemyStorage {
 public:
  EnemyStorage() = default;
  explicit EnemyStorage(std::vector<EnemyUnit> enemies) : enemies_(std::move(enemies)) {}

  const std::vector<EnemyUnit>& Enemies() const { return enemies_; }
  int GetEnemiesTypCount() const { return static_cast<int>(enemies_.size()); }
  // The first entry of `enemyType` in list order (its template and tuning); null when none.
  const EnemyUnit* GetConcreteEnemy(EnemyType enemyType) const;

  // Reads the enemy file ({"Enemies": [...]}) and resolves each entry's start and remain
  // states in `graph`. Null `graph` (it failed to load) reads the names without resolving them.
  static EnemyStorage Read(Common::AssetReader& file, const Behaviour::BehaviourGraph* graph);

 private:
  std::vector<EnemyUnit> enemies_;
};

}  // namespace Enemy

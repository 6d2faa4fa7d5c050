#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Channel.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/world/EnemyPool.h"
#include "game/world/HexGrid.h"

namespace Common {
class DependencyContainer;
class GameStorage;
class PlayerStorage;
class Player;
struct GameBaseParameters;
}  // namespace Common
namespace UserInterface {
class TutorialStorage;
}
namespace Enemy {
class EnemyStorage;
}

namespace Environment {

class HexController;
class PortalController;
class WorldEnemy;

// The scene's one world: the hex map, building the island from the save game, how each day
// starts, the period and invasion routines with enemy spawning (the enemies come from its
// EnemyPool), the enemy registry for targeting and the analytics level reports.
class WorldController : public engine::Component {
 public:
  // Raised every frame of the period / the invasion: elapsed seconds, duration.
  static inline engine::Channel<float, float> PeriodProgress;
  static inline engine::Channel<float, float> InvasionProgress;

  // Set up before the world is created.
  Common::PlayerStorage* playerStorageSO = nullptr;
  Common::DependencyContainer* dependencyContainerSO = nullptr;
  const Common::GameStorage* gameStorageSO = nullptr;
  const Enemy::EnemyStorage* enemyStorageSO = nullptr;
  const UserInterface::TutorialStorage* tutorialStorageSO = nullptr;
  engine::Ref<engine::SceneObject> enemiesContainer;
  // Enemies of each template made ahead (inactive) when the first level is prepared, so that
  // invasions reuse them instead of making new ones.
  int enemyPoolStart = 0;

  // The hex map, in insertion order. The first tile registered for a coordinate wins.
  void AddHex(HexController& hex);
  size_t HexCount() const { return hexOrder_.size(); }
  HexController* HexAt(size_t index) const;
  HexController* FindHex(glm::ivec2 coordinate) const;

  void RegisterEnemyPortal(PortalController& portal);
  size_t PortalCount() const { return enemyPortals_.size(); }

  // Whether the tile is open / its world position. A coordinate off the map is logged, raises
  // GameManager::LoadingWorldError and answers false / the origin.
  bool CanActivate(glm::ivec2 coordinate);
  glm::vec3 GetHexPosition(glm::ivec2 coordinate);
  // Opens the tile unless it is open already or not on the map.
  void TryOpenHex(glm::ivec2 coordinate);

  // Spawns one enemy at a random open portal (nothing without portals or enemy kinds).
  void AddEnemy();
  // Registers an enemy already in the scene and initialises it like a spawned one.
  void AddEnemy(WorldEnemy& enemy);
  void RemoveEnemy(engine::SceneObject& enemy);
  size_t EnemyCount() const { return enemies_.size(); }
  // The nearest living, targetable enemy within maxDistance (inclusive); null when none.
  WorldEnemy* GetNearestEnemy(glm::vec3 position, float maxDistance) const;
  // The OpenImage of the nearest available tile; null when none.
  engine::SceneObject* GetNearestAvailableHex(glm::vec3 position) const;
  // Damages the object if it is a registered enemy.
  void DamageEnemy(engine::SceneObject& enemy, int damage);

  // The spawn interval of an invasion on `days`: max(minimum, base - 0.1 * days) seconds.
  static float SpawnInterval(const Common::GameBaseParameters& parameters, int days);

  bool PeriodRunning() const;
  bool InvasionRunning() const;

  void PrepareLevelReaction();
  void StartLevelReaction();
  void StartPeriodRection();
  void StartInvasionReaction();
  void FinishInvasionReaction();
  void FinishTutorialReaction();
  void GameFallReaction();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  struct EnemyEntry {
    engine::Ref<engine::SceneObject> object;
    engine::Ref<WorldEnemy> enemy;
  };

  engine::Routine PeriodProcess();
  engine::Routine InvasionProcess();
  Common::Player* GetPlayer() const;
  // Building the island: the tiles the save game has no record for add their own; then every
  // saved record goes to the tile at its coordinate.
  void AddUnsavedTiles(Common::Player& player);
  void ShareSavedRecords(Common::Player& player);
  int SurvivalDays() const;
  int SecondsSincePeriodStart() const;
  // PreparePeriodAction when the player owns an open market that listens, else StartPeriodAction.
  // Returns whether the plain period path ran.
  bool StartDay();
  void ReportMissingHex(glm::ivec2 coordinate) const;
  void RegisterEnemy(WorldEnemy& enemy);
  void ListAvailableHexes() const;

  std::vector<engine::Ref<HexController>> hexOrder_;
  std::unordered_map<glm::ivec2, size_t, HexCoordinateHash> hexIndex_;
  // The open images of the tiles that can be bought, in map order, listed again only after a
  // tile's state changed (GetNearestAvailableHex runs every frame).
  mutable std::vector<engine::Ref<engine::SceneObject>> availableImages_;
  mutable uint64_t availableStamp_ = UINT64_MAX;
  mutable size_t availableHexCount_ = 0;
  std::vector<engine::Ref<PortalController>> enemyPortals_;
  std::vector<EnemyEntry> enemies_;
  // Every enemy the world made from a template; the inactive ones wait for reuse.
  EnemyPool enemyPool_;
  engine::RoutineHandle periodRoutine_;
  engine::RoutineHandle invasionRoutine_;
  // Real time (seconds) when the current level part began: a period, or the tutorial.
  double startPeriodTime_ = 0;
  // Days survived when the running invasion began: the result of a fall during it.
  int invasionDays_ = 1;
  // The day of this level has been started (by the level start or by the tutorial's end), so a
  // second start from the other one is skipped whatever order their handlers run in.
  bool dayStarted_ = false;
};

}  // namespace Environment

/*
 * Runs the island's day cycle on top of a tile map indexed by coordinate. LevelPrepareAction makes
 * it match tiles with the player's saved records and raise LevelReadyAction; LevelStartAction then
 * begins the tutorial or the first day. From there the days chain through channels: the period
 * routine ends by raising StartInvasionAction, the invasion routine spawns enemies and ends by
 * raising FinishInvasionAction, and that handler starts the next day. A fall stops the invasion
 * routine. Spawned enemies share one registry, which targeting and damage read and the death
 * callback trims. Tiles must be added before the level is prepared to get their saved records.
 */
#include "game/world/WorldController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "game/ads/Metrica.h"
#include "game/core/DependencyContainer.h"
#include "game/core/GameStorage.h"
#include "game/core/Player.h"
#include "game/enemy/EnemyStorage.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/ui/TutorialStorage.h"
#include "game/ui/TutorialSystem.h"
#include "game/world/HexController.h"
#include "game/world/PortalController.h"
#include "game/world/WorldEnemy.h"

namespace Environment {

using Common::GameManager;
using Common::GameMode;
using Service::Metrica;

namespace {

std::string Describe(glm::ivec2 c) {
  return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

}  // namespace

void WorldController::Awake() {
  // Publishes this world in the container, which is where WalkableIsland looks it up.
  if (dependencyContainerSO != nullptr) {
    dependencyContainerSO->SetWorldController(this);
  }
}

void WorldController::OnEnable() {
  GameManager::LevelPrepareAction.Subscribe<&WorldController::PrepareLevelReaction>(this);
  GameManager::StartPeriodAction.Subscribe<&WorldController::StartPeriodRection>(this);
  GameManager::StartInvasionAction.Subscribe<&WorldController::StartInvasionReaction>(this);
  GameManager::LevelStartAction.Subscribe<&WorldController::StartLevelReaction>(this);
  GameManager::FinishInvasionAction.Subscribe<&WorldController::FinishInvasionReaction>(this);
  GameManager::GameFallAction.Subscribe<&WorldController::GameFallReaction>(this);
  UserInterface::TutorialSystem::FinishAllTutorialAction
      .Subscribe<&WorldController::FinishTutorialReaction>(this);
}

// The enemy pool is made in the game's first frame, under the loading screen: made when the
// level is prepared, its thousands of objects would stall the frame the level starts in.
void WorldController::Start() {
  enemyPool_.Prewarm(GetScene(), enemiesContainer.Get(), enemyStorageSO, enemyPoolStart);
}

void WorldController::OnDisable() {
  GameManager::LevelPrepareAction.Unsubscribe<&WorldController::PrepareLevelReaction>(this);
  GameManager::StartPeriodAction.Unsubscribe<&WorldController::StartPeriodRection>(this);
  GameManager::StartInvasionAction.Unsubscribe<&WorldController::StartInvasionReaction>(this);
  GameManager::LevelStartAction.Unsubscribe<&WorldController::StartLevelReaction>(this);
  GameManager::FinishInvasionAction.Unsubscribe<&WorldController::FinishInvasionReaction>(this);
  GameManager::GameFallAction.Unsubscribe<&WorldController::GameFallReaction>(this);
  UserInterface::TutorialSystem::FinishAllTutorialAction
      .Unsubscribe<&WorldController::FinishTutorialReaction>(this);
}

// Hex map.

void WorldController::AddHex(HexController& hex) {
  const glm::ivec2 coordinate = hex.ConcreteHex()->GetHexPosition();
  if (hexIndex_.count(coordinate) != 0) {
    return;
  }
  // The index stored is the position the tile is about to take in hexOrder_. That list only grows,
  // so stored positions stay valid; removing or reordering tiles would break FindHex.
  hexIndex_.emplace(coordinate, hexOrder_.size());
  hexOrder_.emplace_back(hex);
}

HexController* WorldController::HexAt(size_t index) const {
  return index < hexOrder_.size() ? hexOrder_[index].Get() : nullptr;
}

HexController* WorldController::FindHex(glm::ivec2 coordinate) const {
  auto it = hexIndex_.find(coordinate);
  return it == hexIndex_.end() ? nullptr : hexOrder_[it->second].Get();
}

void WorldController::ReportMissingHex(glm::ivec2 coordinate) const {
  engine::Log::Error("World: no tile at " + Describe(coordinate) + " on the island");
  GameManager::LoadingWorldError.Raise();
}

bool WorldController::CanActivate(glm::ivec2 coordinate) {
  HexController* hex = FindHex(coordinate);
  if (hex == nullptr) {
    ReportMissingHex(coordinate);
    return false;
  }
  return hex->ConcreteHex()->GetHexState() == HexState::Open;
}

glm::vec3 WorldController::GetHexPosition(glm::ivec2 coordinate) {
  HexController* hex = FindHex(coordinate);
  if (hex == nullptr) {
    ReportMissingHex(coordinate);
    return {0, 0, 0};
  }
  return hex->Owner().Position();
}

void WorldController::TryOpenHex(glm::ivec2 coordinate) {
  HexController* hex = FindHex(coordinate);
  // A coordinate off the map is ignored here without a log line or LoadingWorldError, unlike in
  // CanActivate and GetHexPosition.
  if (hex != nullptr && hex->ConcreteHex()->GetHexState() != HexState::Open) {
    hex->OpenHex();
  }
}

void WorldController::RegisterEnemyPortal(PortalController& portal) {
  // A portal registers each time its tile is shown open. A second entry would make the random pick
  // in AddEnemy favour that portal, so a known one is left alone.
  for (const auto& known : enemyPortals_) {
    if (known.Get() == &portal) {
      return;
    }
  }
  enemyPortals_.emplace_back(portal);
}

// Building the island.

Common::Player* WorldController::GetPlayer() const {
  return playerStorageSO != nullptr ? &playerStorageSO->ConcretePlayer() : nullptr;
}

int WorldController::SurvivalDays() const {
  const Common::Player* player = GetPlayer();
  return player != nullptr ? player->SurvivalDays() : 1;
}

void WorldController::PrepareLevelReaction() {
  Common::Player* player = GetPlayer();
  if (player == nullptr) {
    engine::Log::Error("World: no player to build the island from");
    return;
  }
  // The open portals register again below; a portal of the last game whose tile is closed now
  // must not spawn enemies.
  enemyPortals_.clear();
  // Reset for each prepared level; otherwise StartLevelReaction would take the new level's day for
  // one already begun and return early.
  dayStarted_ = false;
  // Made already, unless the level is prepared before the first frame.
  enemyPool_.Prewarm(GetScene(), enemiesContainer.Get(), enemyStorageSO, enemyPoolStart);
  // The order matters: tiles without a record add theirs first, then the records are handed out,
  // and only then does each tile run its activator check. LevelReadyAction comes last because its
  // listeners, such as the walk area, read the tile states.
  AddUnsavedTiles(*player);
  ShareSavedRecords(*player);
  for (const auto& ref : hexOrder_) {
    if (HexController* hex = ref.Get()) {
      hex->CheckHexActivator();
    }
  }
  GameManager::LevelReadyAction.Raise();
}

void WorldController::AddUnsavedTiles(Common::Player& player) {
  // Saved coordinates go into a set first, so each tile needs one lookup instead of a walk through
  // the whole record list.
  std::unordered_set<glm::ivec2, HexCoordinateHash> saved;
  saved.reserve(player.Hexs().size());
  for (const auto& record : player.Hexs()) {
    if (record != nullptr) {
      saved.insert(record->GetHexPosition());
    }
  }
  for (const auto& ref : hexOrder_) {
    HexController* hex = ref.Get();
    if (hex == nullptr) {
      continue;
    }
    if (!saved.contains(hex->ConcreteHex()->GetHexPosition())) {
      player.AddHexInfo(hex->ConcreteHex());
    }
  }
}

void WorldController::ShareSavedRecords(Common::Player& player) {
  const auto& records = player.Hexs();
  std::string firstMissing;
  size_t missing = 0;
  // By index, with a copy of each record pointer: nothing here changes the list.
  for (size_t i = 0; i < records.size(); ++i) {
    const std::shared_ptr<Common::Hex> record = records[i];
    HexController* hex = record != nullptr ? FindHex(record->GetHexPosition()) : nullptr;
    if (hex == nullptr) {
      // Only the first record without a tile is described; the others are just counted. An empty
      // record counts too and reads as "(none)".
      if (missing++ == 0) {
        firstMissing = record != nullptr ? Describe(record->GetHexPosition()) : "(none)";
      }
      continue;
    }
    hex->InitHex(record);
  }
  // One line however many there are: a save of many such records must not flood the log.
  if (missing > 0) {
    // With three records missing, the first at (4, 2), the line names (4, 2) and adds "(nor are 2
    // more)".
    engine::Log::Warning(
        "World: the saved tile " + firstMissing + " is not on the island" +
        (missing > 1 ? " (nor are " + std::to_string(missing - 1) + " more)" : "") + "; skipped");
  }
}

// The day.

bool WorldController::StartDay() {
  // Set before either raise, so that a StartLevelReaction running later in the same level start
  // finds the day begun and does nothing.
  dayStarted_ = true;
  const Common::Player* player = GetPlayer();
  const bool market = player != nullptr && player->HaveBuilding(HexType::Market);
  // PreparePeriodAction is raised only if something listens to it, since StartPeriodAction is not
  // raised on this path. With a market but no listener the period starts directly.
  if (market && GameManager::PreparePeriodAction.HasSubscribers()) {
    GameManager::PreparePeriodAction.Raise();
    return false;
  }
  GameManager::StartPeriodAction.Raise();
  return true;
}

void WorldController::StartLevelReaction() {
  if (dayStarted_) {
    return;  // the tutorial finished inside this level start and began the day already
  }
  const Common::Player* player = GetPlayer();
  if (tutorialStorageSO != nullptr && player != nullptr &&
      !tutorialStorageSO->IsTutorialFinished(*player)) {
    // The tutorial is timed from here, as no period has started yet. dayStarted_ stays false until
    // FinishTutorialReaction calls StartDay.
    startPeriodTime_ = GetTime().RealTime();
    GameManager::StartTutorialAction.Raise();
    Metrica::StartLevelEvent(SurvivalDays(), GameMode::Tutorial);
    return;
  }
  // The normal start event is sent only when the period began directly; on the market path
  // StartDay returns false and nothing is reported here.
  if (StartDay()) {
    Metrica::StartLevelEvent(SurvivalDays(), GameMode::Normal);
  }
}

void WorldController::StartPeriodRection() {
  startPeriodTime_ = GetTime().RealTime();
  // A period still running is stopped first, so two timers cannot both raise progress and start an
  // invasion.
  StopRoutine(periodRoutine_);
  periodRoutine_ = StartRoutine(PeriodProcess());
}

engine::Routine WorldController::PeriodProcess() {
  const float duration = gameStorageSO != nullptr
                             ? gameStorageSO->GameBaseParameters().PeriodDuration
                             : Common::GameBaseParameters{}.PeriodDuration;
  // In double: a float sum of small frames stops growing once it is 2^24 frames long (a 2048 s
  // period at 0.0001 s frames) and the day would never end.
  double timer = 0;
  // Progress is raised at least once, even for a duration of 0. With a 10 s period and 4 s frames
  // it is raised at 0, 4 and 8, and the period ends when the timer reads 12.
  while (timer <= duration) {
    PeriodProgress.Raise(static_cast<float>(timer), duration);
    co_await engine::Wait::NextFrame();
    timer += GetTime().DeltaTime();
  }
  // Forgotten before the raise: the invasion it starts may start the next
  // period at once.
  periodRoutine_.Forget();
  GameManager::StartInvasionAction.Raise();
}

void WorldController::StartInvasionReaction() {
  // Kept for GameFallReaction, which can no longer read the lost run's days from the player.
  invasionDays_ = SurvivalDays();
  StopRoutine(invasionRoutine_);
  invasionRoutine_ = StartRoutine(InvasionProcess());
}

engine::Routine WorldController::InvasionProcess() {
  const Common::GameBaseParameters defaults;
  const Common::GameBaseParameters& parameters =
      gameStorageSO != nullptr ? gameStorageSO->GameBaseParameters() : defaults;
  const float duration = parameters.InvasionDuration;
  // Worked out once at the start, so the whole invasion keeps one spawn interval.
  const float delta = SpawnInterval(parameters, SurvivalDays());
  double timer = 0;  // in double, as the period's
  double spawnTimer = 0;
  while (timer < duration) {
    InvasionProgress.Raise(static_cast<float>(timer), duration);
    // The first enemy comes only after a full interval, and a frame spawns at most one. The timer
    // restarts from zero: with an interval of 1 s and 0.4 s frames it passes 0.4 and 0.8 and
    // spawns at 1.2, so every third frame.
    if (spawnTimer > delta) {
      AddEnemy();
      spawnTimer = 0;
    }
    const double frame = GetTime().DeltaTime();
    timer += frame;
    spawnTimer += frame;
    co_await engine::Wait::NextFrame();
  }
  // Reported before the raise below, because FinishInvasionReaction finishes the period on the
  // player and may start the next one, which resets startPeriodTime_.
  Metrica::EndLevelEvent(SurvivalDays(), SecondsSincePeriodStart(), "win", GameMode::Normal);
  // The handle is let go while this routine is still executing, since the handlers of the raise
  // can begin the next day from inside it.
  invasionRoutine_.Forget();
  GameManager::FinishInvasionAction.Raise();
}

void WorldController::FinishInvasionReaction() {
  if (Common::Player* player = GetPlayer()) {
    player->FinishPeriod();
  }
  // Comes after FinishPeriod, so the market check and the listeners of the new day see the player
  // with the last period already finished.
  StartDay();
}

void WorldController::FinishTutorialReaction() {
  // The report reads the days and the tutorial's start time, so it goes out before ResetProgress
  // and before StartDay can restart the clock.
  Metrica::EndLevelEvent(SurvivalDays(), SecondsSincePeriodStart(), "win", GameMode::Tutorial);
  if (Common::Player* player = GetPlayer()) {
    player->ResetProgress();
  }
  StartDay();
}

void WorldController::GameFallReaction() {
  // The game manager has already replaced the save game (it hears the fall first): the lost
  // run is the one whose invasion is running.
  const int days = InvasionRunning() ? invasionDays_ : SurvivalDays();
  Metrica::EndLevelEvent(days, SecondsSincePeriodStart(), "lose", GameMode::Normal);
  StopRoutine(invasionRoutine_);
}

int WorldController::SecondsSincePeriodStart() const {
  const double seconds = GetTime().RealTime() - startPeriodTime_;
  // A negative difference gives 0, and the cap of 2.0e9 keeps the cast within a 32-bit int, whose
  // maximum is 2147483647. Fractions are cut off: 12.9 s reports 12.
  return seconds <= 0 ? 0 : static_cast<int>(std::min(seconds, 2.0e9));
}

float WorldController::SpawnInterval(const Common::GameBaseParameters& parameters, int days) {
  // With a base of 3 s and a minimum of 1 s, day 5 gives 3 - 0.5 = 2.5 s, while day 25 would give
  // 0.5 s and is raised to 1 s. The last term is a floor that holds even if the configured minimum
  // is zero or negative.
  return std::max({parameters.MinimumTimeBetweenEnemies,
                   parameters.BaseTimeBetweenEnemies - 0.1f * static_cast<float>(days),
                   Common::GameBaseParameters::kShortestSpawnInterval});
}

bool WorldController::PeriodRunning() const {
  return GetScene().Routines().IsRunning(periodRoutine_);
}

bool WorldController::InvasionRunning() const {
  return GetScene().Routines().IsRunning(invasionRoutine_);
}

// Enemies.

void WorldController::AddEnemy() {
  const int kinds = enemyStorageSO != nullptr ? enemyStorageSO->GetEnemiesTypCount() : 0;
  // Both lists must hold something before the random picks below index into them. The warning is
  // limited to once because this can be reached at every spawn interval of an invasion.
  if (kinds <= 0 || enemyPortals_.empty()) {
    engine::Log::WarningOnce(kinds <= 0 ? "World: the enemy catalogue is empty; nothing spawns"
                                        : "World: no enemy portal is open; nothing spawns",
                             GetScene().GetTime().GameTime());
    return;
  }
  auto& random = engine::Random::Global();
  const auto& unit = enemyStorageSO->Enemies()[static_cast<size_t>(random.Range(0, kinds))];
  const Enemy::EnemyUnit* kind = enemyStorageSO->GetConcreteEnemy(unit.GetEnemyType);
  PortalController* portal =
      enemyPortals_[static_cast<size_t>(random.Range(0, static_cast<int>(enemyPortals_.size())))]
          .Get();
  // The chosen portal may be gone although its entry remains; this spawn is then dropped, and the
  // next interval picks again.
  if (kind == nullptr || portal == nullptr) {
    return;
  }
  WorldEnemy* enemy = enemyPool_.Take(GetScene(), enemiesContainer.Get(), kind->EnemyController,
                                      portal->SpawnPoint());
  if (enemy != nullptr) {
    RegisterEnemy(*enemy);
  }
}

void WorldController::AddEnemy(WorldEnemy& enemy) {
  RegisterEnemy(enemy);
}

void WorldController::RegisterEnemy(WorldEnemy& enemy) {
  engine::SceneObject& object = enemy.Owner();
  // Enemies destroyed without telling the world leave empty entries; drop them
  // here.
  enemies_.erase(std::remove_if(enemies_.begin(), enemies_.end(),
                                [](const EnemyEntry& e) { return !e.object || !e.enemy; }),
                 enemies_.end());
  // A pooled enemy can come back while its object is still listed. It keeps that single entry, so
  // EnemyCount() does not count it twice.
  const bool known = std::any_of(enemies_.begin(), enemies_.end(),
                                 [&](const EnemyEntry& e) { return e.object.Get() == &object; });
  if (!known) {
    enemies_.push_back({engine::Ref<engine::SceneObject>(object), engine::Ref<WorldEnemy>(enemy)});
  }
  // Goes up with each registration, so separate lives of the same reused object have different
  // serials.
  ++enemy.lifeSerial;
  // The callback ties the enemy's end to RemoveEnemy on this world. It captures this, so the world
  // has to outlive any call to it.
  enemy.Init(static_cast<float>(SurvivalDays()),
             [this](engine::SceneObject& gone) { RemoveEnemy(gone); });
}

void WorldController::RemoveEnemy(engine::SceneObject& enemy) {
  enemies_.erase(std::remove_if(enemies_.begin(), enemies_.end(),
                                [&](const EnemyEntry& e) { return e.object.Get() == &enemy; }),
                 enemies_.end());
}

WorldEnemy* WorldController::GetNearestEnemy(glm::vec3 position, float maxDistance) const {
  WorldEnemy* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const EnemyEntry& entry : enemies_) {
    WorldEnemy* enemy = entry.enemy.Get();
    if (enemy == nullptr) {
      continue;
    }
    const float distance = glm::distance(position, enemy->Owner().Position());
    // The strict comparison keeps the earlier entry on a tie, while the range limit is inclusive.
    // With maxDistance 5 and targetable enemies at 7, 5 and 3, the first is rejected, the second
    // taken and the third replaces it.
    if (distance < bestDistance && distance <= maxDistance && enemy->CouldBeTheTarget()) {
      best = enemy;
      bestDistance = distance;
    }
  }
  return best;
}

engine::SceneObject* WorldController::GetNearestAvailableHex(glm::vec3 position) const {
  // The cached list is good while no tile has changed state and no tile has been added; AddHex
  // changes only the count, hence the second test. The stamp's initial UINT64_MAX makes the first
  // call build the list.
  if (availableStamp_ != Common::Hex::StateChanges() || availableHexCount_ != hexOrder_.size()) {
    ListAvailableHexes();
  }
  engine::SceneObject* best = nullptr;
  float bestDistance = 0;
  for (const auto& ref : availableImages_) {
    engine::SceneObject* image = ref.Get();
    // The list holds references, so an image that went away after the list was made is skipped
    // here without a new listing.
    if (image == nullptr) {
      continue;
    }
    const float distance = glm::distance(position, image->Position());
    if (best == nullptr || bestDistance > distance) {
      best = image;
      bestDistance = distance;
    }
  }
  return best;
}

void WorldController::ListAvailableHexes() const {
  availableImages_.clear();
  for (const auto& ref : hexOrder_) {
    HexController* hex = ref.Get();
    // Available tiles without an OpenImage are left out, since the image is what the caller gets
    // back and what distances are measured to.
    if (hex != nullptr && hex->ConcreteHex()->GetHexState() == HexState::Available &&
        hex->OpenImage) {
      availableImages_.emplace_back(hex->OpenImage);
    }
  }
  // Both values are stored with the fresh list, even an empty one, so having no available tile
  // does not cause a new walk on every call.
  availableStamp_ = Common::Hex::StateChanges();
  availableHexCount_ = hexOrder_.size();
}

void WorldController::DamageEnemy(engine::SceneObject& enemy, int damage) {
  WorldEnemy* target = nullptr;
  for (const EnemyEntry& entry : enemies_) {
    if (entry.object.Get() == &enemy) {
      target = entry.enemy.Get();
      break;
    }
  }
  // Outside the walk: a killing blow removes the entry through the death
  // callback.
  if (target != nullptr) {
    target->TakeDamage(damage);
  }
}

}  // namespace Environment

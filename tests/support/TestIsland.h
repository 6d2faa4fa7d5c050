#pragma once

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Channel.h"
#include "engine/scene/Scene.h"
#include "game/core/AssetErrors.h"
#include "game/core/Player.h"
#include "game/lifecycle/GameManager.h"
#include "game/session/AssetLoader.h"
#include "game/session/GameAssets.h"
#include "game/session/GameContent.h"
#include "game/session/GameScene.h"
#include "game/session/GameSession.h"
#include "game/ui/TutorialSystem.h"
#include "game/world/HexController.h"
#include "game/world/IslandLayout.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEnemy.h"
#include "tests/support/MemoryPlatform.h"
#include "tests/support/ShippedContent.h"

// Small islands for the world and game-manager tests: a tile list in, a running game scene out.
namespace testisland {

using Environment::HexState;
using Environment::HexType;

// The name comes from the position, so {1, -2} gives "t1_-2". Castles and towers start at level 1
// and other types at level 0, whatever their state.
inline Environment::IslandTile Tile(glm::ivec2 at, HexType type, HexState state, int price = 0,
                                    glm::ivec2 activator = {0, 0},
                                    std::vector<glm::ivec2> opening = {}) {
  Environment::IslandTile tile;
  tile.name = "t" + std::to_string(at.x) + "_" + std::to_string(at.y);
  tile.start.SetHexPosition(at);
  tile.start.SetHexType(type);
  tile.start.SetHexState(state);
  tile.start.SetZonePrice(price);
  tile.start.SetHexLevel(type == HexType::Castle || type == HexType::Tower ? 1 : 0);
  tile.activator = activator;
  tile.opening = std::move(opening);
  return tile;
}

// Counts the raises of one channel and keeps their arguments (decayed copies).
template <typename... Args>
class ChannelProbe {
 public:
  // The channel is given this object's address, which is why the probe cannot be copied and why
  // the destructor has to unsubscribe. The channel must outlive the probe.
  explicit ChannelProbe(engine::Channel<Args...>& channel) : channel_(channel) {
    channel_.template Subscribe<&ChannelProbe::On>(this);
  }
  ~ChannelProbe() { channel_.template Unsubscribe<&ChannelProbe::On>(this); }
  ChannelProbe(const ChannelProbe&) = delete;
  ChannelProbe& operator=(const ChannelProbe&) = delete;

  size_t Count() const { return calls.size(); }
  // Each argument is copied as a plain value, so a call recorded from reference parameters stays
  // readable after the raise has ended.
  void On(Args... args) { calls.emplace_back(std::decay_t<Args>(args)...); }

  std::vector<std::tuple<std::decay_t<Args>...>> calls;

 private:
  engine::Channel<Args...>& channel_;
};

// Writes the lifecycle channels' raises, by name, into one list, as each raise begins (it watches
// ahead of the game's handlers).
class LifecycleJournal {
 public:
  // With watchPrepare false, PreparePeriod is left out of the list, for tests that compare the
  // other events without it.
  explicit LifecycleJournal(bool watchPrepare = true) {
    Watch<&LifecycleJournal::GameStart>(Common::GameManager::GameStartAction);
    Watch<&LifecycleJournal::PlayerLoaded>(Common::GameManager::PlayerLoadedAction);
    Watch<&LifecycleJournal::LevelPrepare>(Common::GameManager::LevelPrepareAction);
    Watch<&LifecycleJournal::LevelReady>(Common::GameManager::LevelReadyAction);
    Watch<&LifecycleJournal::LevelStart>(Common::GameManager::LevelStartAction);
    if (watchPrepare) {
      Watch<&LifecycleJournal::PreparePeriod>(Common::GameManager::PreparePeriodAction);
    }
    Watch<&LifecycleJournal::StartPeriod>(Common::GameManager::StartPeriodAction);
    Watch<&LifecycleJournal::StartTutorial>(Common::GameManager::StartTutorialAction);
    Watch<&LifecycleJournal::StartInvasion>(Common::GameManager::StartInvasionAction);
    Watch<&LifecycleJournal::FinishInvasion>(Common::GameManager::FinishInvasionAction);
    Watch<&LifecycleJournal::GameFall>(Common::GameManager::GameFallAction);
  }
  // Runs the undo entries that Watch stored, one for each subscription made, so a skipped
  // PreparePeriod is not unsubscribed either.
  ~LifecycleJournal() {
    for (auto& undo : undo_) {
      undo();
    }
  }
  LifecycleJournal(const LifecycleJournal&) = delete;
  LifecycleJournal& operator=(const LifecycleJournal&) = delete;

  std::vector<std::string> events;

 private:
  template <auto Method>
  void Watch(engine::Channel<>& channel) {
    channel.Subscribe<Method>(this, engine::HandlerRank::WatchBefore);
    undo_.push_back([this, &channel] { channel.Unsubscribe<Method>(this); });
  }
  void GameStart() { events.push_back("GameStart"); }
  void PlayerLoaded() { events.push_back("PlayerLoaded"); }
  void LevelPrepare() { events.push_back("LevelPrepare"); }
  void LevelReady() { events.push_back("LevelReady"); }
  void LevelStart() { events.push_back("LevelStart"); }
  void PreparePeriod() { events.push_back("PreparePeriod"); }
  void StartPeriod() { events.push_back("StartPeriod"); }
  void StartTutorial() { events.push_back("StartTutorial"); }
  void StartInvasion() { events.push_back("StartInvasion"); }
  void FinishInvasion() { events.push_back("FinishInvasion"); }
  void GameFall() { events.push_back("GameFall"); }

  std::vector<std::function<void()>> undo_;
};

// A stand-in enemy: counts what the world does to it and dies (telling the world) at 0 hp.
class TestEnemy : public Environment::WorldEnemy {
 public:
  void Init(float level, DeathAction deathAction) override {
    ++inits;
    difficulty = level;
    death = std::move(deathAction);
    inited = true;
  }
  // Clears inited before calling death, so code run by that callback already sees CouldBeTheTarget
  // return false. The owner is destroyed last because the callback still receives it. With the
  // default 10 hp, hits of 6 and 4 bring it to 0 and kill it; before Init has supplied a callback,
  // hp just goes down.
  void TakeDamage(int damage) override {
    hp -= damage;
    if (hp <= 0 && death) {
      inited = false;
      death(Owner());
      GetScene().Destroy(Owner());
    }
  }
  bool CouldBeTheTarget() const override { return inited; }

  int inits = 0;
  int hp = 10;
  float difficulty = 0;
  bool inited = false;
  DeathAction death;
};

// The shipped folder's content, read only: test islands are drawn with its tile looks and ridden
// with its hero.
inline const Common::GameContent& ShippedContent() {
  return testsupport::ShippedContent();
}

// A game scene on a small island, stepped by hand at a fixed frame time.
class TestGame : public testsupport::MemoryPlatform {
 public:
  explicit TestGame(std::vector<Environment::IslandTile> tiles) { island.tiles = std::move(tiles); }

  // Like the other setters, this changes assets that Build hands to the scene, so call it before
  // Build.
  void SetParameters(const Common::GameBaseParameters& parameters) {
    assets.game = Common::GameStorage(parameters, {});
  }
  void SetTutorial(std::vector<UserInterface::TutorialStep> steps) {
    assets.tutorial = UserInterface::TutorialStorage(std::move(steps));
  }
  // Registers a TestEnemy template under each unit's EnemyController name, so spawning by that
  // name yields the counting enemy. The loop reads the stored list because the parameter has been
  // moved from.
  void SetEnemies(std::vector<Enemy::EnemyUnit> enemies) {
    assets.enemies = Enemy::EnemyStorage(std::move(enemies));
    for (const auto& unit : assets.enemies.Enemies()) {
      scene.Templates().Add(unit.EnemyController,
                            [](engine::SceneObject& root) { root.AddComponent<TestEnemy>(); });
    }
  }

  // Builds the scene; the first frame starts the game and, with the default zero filling time,
  // loads the player in that frame's tween pass.
  void Build(float promoFillingTime = 0) {
    Common::GameScene::Options options;
    options.promoFillingTime = promoFillingTime;
    options.islandLooks = &ShippedContent().looks;
    options.hero = &ShippedContent().hero;
    options.kinds = kinds;
    parts = Common::GameScene::Build(scene, assets, island, services, options);
  }
  void Start() {
    Build();
    Step();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      scene.Step(dt);
    }
  }

  // The accessors from here on use parts, which is filled by Build, so they may not be called
  // earlier.
  Environment::WorldController& World() { return *parts.world; }
  Common::Player& GetPlayer() { return parts.session->Players().ConcretePlayer(); }
  // The position must be one of the island's tiles: the lookup result is dereferenced unchecked.
  Environment::HexController& Hex(glm::ivec2 at) { return *World().FindHex(at); }
  HexState State(glm::ivec2 at) { return Hex(at).ConcreteHex()->GetHexState(); }

  float dt = 0.1f;
  Common::GameAssets assets;
  Environment::IslandLayout island;
  const Common::BuildingKinds* kinds = nullptr;  // null: the game's own
  engine::Scene scene;  // after what its components point at, so it goes first
  Common::GameScene::Parts parts;
};

// Give templateName the name the world should spawn by; SetEnemies registers its test template
// under the same string.
inline Enemy::EnemyUnit EnemyKind(Enemy::EnemyType type, std::string templateName) {
  Enemy::EnemyUnit unit;
  unit.GetEnemyType = type;
  unit.EnemyController = std::move(templateName);
  return unit;
}

}  // namespace testisland

/*
 * Prepares a scene for invasions and stocks island tiles with their loot boxes and guards. Build
 * runs for the scene: it sets the crowd's capacity, registers templates for enemies, reward coins
 * and shells, and adds the object that controls rewards. A template stores a function that fills
 * in an object when one is made, so the session and the assets it refers to must outlive the
 * scene's use of it. BuildEvents works on one tile and creates its objects directly. Template
 * enemies and guards share FillEnemy, so a change there affects both.
 */
#include "game/session/InvasionBuilder.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "engine/ui/UiSlider.h"
#include "game/core/Tags.h"
#include "game/enemy/EnemyAnimatorController.h"
#include "game/enemy/EnemyController.h"
#include "game/enemy/SpecialEnemyController.h"
#include "game/resources/LootController.h"
#include "game/resources/RewardCoinObject.h"
#include "game/resources/RewardController.h"
#include "game/session/DefenceBuilder.h"
#include "game/session/GameAssets.h"
#include "game/session/GameSession.h"
#include "game/session/SceneAssembly.h"
#include "game/session/WorldBarBuilder.h"
#include "game/world/IslandTile.h"

namespace Common {

namespace {

using engine::SceneObject;

// The template is registered under this name and the reward controller is given the same one, so
// the two cannot drift apart.
constexpr const char* kCoinTemplate = "Reward coin";

// The clips of an asset folder's animation file; none without a folder.
std::shared_ptr<const engine::AnimatorController> Clips(const GameAssets& assets,
                                                        const char* file) {
  // Null means no animation, and callers test for it before adding an animator.
  if (assets.folder.empty()) {
    return nullptr;
  }
  return engine::AnimatorControllerLoader::Load(assets.folder + "/anim/" + file);
}

// Everything an enemy or a guard is made of, around its controller.
void FillEnemy(SceneObject& root, Enemy::EnemyController& enemy, const Enemy::EnemyUnit& unit,
               const InvasionLayout::EnemyLook& look, GameSession& session,
               const GameAssets& assets,
               const std::shared_ptr<const engine::AnimatorController>& clips) {
  root.SetTag(std::string(Tags::Enemy));
  // The centre is raised by the sphere's own radius, so it rests on the ground: a look radius of
  // 0.5 gives a sphere of 0.6 reaching from 0 to 1.2. The navigation agent below keeps the plain
  // 0.5.
  engine::Collider::AddSphere(root, look.radius * 1.2f, false, {0, look.radius * 1.2f, 0});
  auto& agent = root.AddComponent<engine::NavAgent>();
  agent.SetRadius(look.radius);
  agent.SetAvoidance(look.avoidance);
  agent.stoppingDistance = 0.1f;
  agent.angularSpeed = 540;

  // BuildGuard finds this child by its name, so the name has to match there.
  SceneObject& body = SceneAssembly::Child(root, "Body");
  for (engine::Visual* part : SceneAssembly::AddPieces(body, look.parts, "Part")) {
    part->rim = look.rim;
  }
  // Without clips both the animator and its bridge are left out and enemy.enemyAnimator is not set
  // here, so the controller has to cope without it.
  if (clips) {
    auto& animator = body.AddComponent<engine::Animator>(clips);
    auto& bridge = body.AddComponent<Enemy::EnemyAnimatorController>();
    bridge.enemyAnimator = animator;
    enemy.enemyAnimator = bridge;
  }

  // The enemy turns its bar to the world UI anchor itself.
  const UserInterface::WorldBarLayout& bar = assets.invasion.bars.enemy;
  // The canvas hangs from the root beside the body, so whatever the animator does to the body does
  // not move the bar.
  SceneObject& canvas = WorldBarBuilder::Canvas(root, "HitPoints", bar.size, bar.scale, false);
  canvas.SetLocalPosition({0, look.barHeight, 0});
  enemy.hpSlider =
      WorldBarBuilder::Slider(canvas, {0.5f, 0.5f}, {0, 0}, bar.size,
                              assets.invasion.bars.background, assets.invasion.bars.hitPoints);
  enemy.enemyUI = canvas;

  // By now the bar is in place, and the animator too if there are clips, but the dependency
  // container and the agent are assigned afterwards. Configure must not count on those two.
  enemy.Configure(unit);
  enemy.dependencyContainerSO = &session.Dependencies();
  enemy.navAgent = agent;
}

void AddEnemyTemplates(engine::Scene& scene, GameSession& session, const GameAssets& assets,
                       const std::shared_ptr<const engine::AnimatorController>& clips) {
  for (const Enemy::EnemyUnit& unit : assets.enemies.Enemies()) {
    const InvasionLayout::EnemyLook* look = assets.invasion.Enemy(unit.EnemyController);
    // Units that share a template name get one template, built from the first of them that has a
    // look; the later ones are skipped.
    if (look == nullptr || scene.Templates().Has(unit.EnemyController)) {
      continue;  // the asset check reports a template without a body
    }
    // The function runs later, when an enemy is made. It keeps `unit` by reference and `look` by
    // pointer, so the enemy list and the looks must not be rebuilt or moved meanwhile. The clips
    // are captured as a shared pointer, which keeps them alive and shares them among the enemies.
    scene.Templates().Add(unit.EnemyController,
                          [&unit, look, &session, &assets, clips](SceneObject& root) {
                            auto& enemy = root.AddComponent<Enemy::EnemyController>();
                            FillEnemy(root, enemy, unit, *look, session, assets, clips);
                          });
  }
}

void AddCoinTemplate(engine::Scene& scene, GameSession& session, const GameAssets& assets) {
  scene.Templates().Add(kCoinTemplate, [&session, &assets](SceneObject& root) {
    const InvasionLayout::CoinLook& look = assets.invasion.coin;
    auto& coin = root.AddComponent<ResourcesCode::RewardCoinObject>();
    coin.dependencyContainerSO = &session.Dependencies();
    coin.resourcesStorageSO = &assets.resources;
    static_cast<ResourcesCode::RewardCoinTuning&>(coin) = look;
    // The centre's height is fixed at 0.35 and does not follow the radius, unlike the enemies'
    // sphere.
    coin.coinCollider = engine::Collider::AddSphere(root, look.radius, true, {0, 0.35f, 0});
    SceneObject& model = SceneAssembly::Child(root, "Model");
    SceneAssembly::AddPieces(model, look.parts, "Part");
    coin.coinModel = model;
  });
}

// The loot's id goes into both the object's name and lootID, and the reward comes from the tile,
// while position, shapes and radius come from the assets and are the same for all boxes.
void BuildLoot(SceneObject& content, const Environment::IslandTile::Loot& loot,
               GameSession& session, const GameAssets& assets) {
  SceneObject& object =
      SceneAssembly::Child(content, "Loot " + std::to_string(loot.id), assets.invasion.loot.at);
  auto& box = object.AddComponent<ResourcesCode::LootController>();
  box.lootType = ResourcesCode::LootType::LootBox;
  box.lootID = loot.id;
  box.InitReward(loot.reward);
  box.playerStorageSO = &session.Players();
  SceneObject& body = SceneAssembly::Child(object, "Body");
  SceneAssembly::AddPieces(body, assets.invasion.loot.parts, "Part");
  box.lootBody = body;
  // Without clips the box is still complete apart from lootAnimator, which is not set here.
  if (auto clips = Clips(assets, "loot_box.json")) {
    box.lootAnimator = body.AddComponent<engine::Animator>(clips);
  }
  box.lootCollider = engine::Collider::AddSphere(object, assets.invasion.loot.radius, true);
}

// Goes from the guard's enemy to its unit and from there to its look. If either is missing, the
// function leaves before creating anything, so no half-made guard stays on the tile.
void BuildGuard(SceneObject& content, const Environment::IslandTile::Guard& guard,
                GameSession& session, GameAssets& assets) {
  const Enemy::EnemyUnit* unit = assets.enemies.GetConcreteEnemy(guard.enemy);
  const InvasionLayout::EnemyLook* look =
      unit != nullptr ? assets.invasion.Enemy(unit->EnemyController) : nullptr;
  if (look == nullptr) {
    return;  // the asset check reports it
  }
  SceneObject& object =
      SceneAssembly::Child(content, "Guard " + std::to_string(guard.id), assets.invasion.guardAt);
  auto& enemy = object.AddComponent<Enemy::SpecialEnemyController>();
  enemy.enemyID = guard.id;
  enemy.playerStorageSO = &session.Players();
  FillEnemy(object, enemy, *unit, *look, session, assets, Clips(assets, "enemy.json"));
  // Has to follow FillEnemy, which creates this child.
  enemy.body = object.Find("Body");
}

}  // namespace

void InvasionBuilder::Build(engine::Scene& scene, GameSession& session, GameAssets& assets) {
  engine::NavWorld& navigation = scene.Service<engine::NavWorld>();
  // Reads the current settings and writes them back, so the agent limit changes and the other
  // values stay as they were.
  engine::NavWorld::Settings crowd = navigation.GetSettings();
  crowd.maxAgents = assets.invasion.crowdCapacity;
  navigation.SetSettings(crowd);
  // Without clips (a scene with no asset folder) enemies strike as their attack begins.
  AddEnemyTemplates(scene, session, assets, Clips(assets, "enemy.json"));
  AddCoinTemplate(scene, session, assets);
  DefenceBuilder::AddShellTemplate(scene, session, assets);
  scene.Build("Rewards", [&](SceneObject& root) {
    auto& rewards = root.AddComponent<ResourcesCode::RewardController>();
    // Copies just the tuning part, so the template's name is set separately on the next line.
    static_cast<ResourcesCode::RewardTuning&>(rewards) = assets.invasion.coin.rewards;
    rewards.coinTemplate = kCoinTemplate;
  });
}

// Loot and guard are independent: a tile may have either, both or neither, and with neither
// nothing is added.
void InvasionBuilder::BuildEvents(SceneObject& content, const Environment::IslandTile& tile,
                                  GameSession& session, GameAssets& assets) {
  if (tile.loot) {
    BuildLoot(content, *tile.loot, session, assets);
  }
  if (tile.guard) {
    BuildGuard(content, *tile.guard, session, assets);
  }
}

}  // namespace Common

/*
 * Hands out enemies by template name, reusing inactive ones before copying the template. Being
 * inactive is itself the mark of a free entry: there is no separate free list, so deactivating an
 * enemy is what returns it to the pool. Make lists every enemy it creates, whether Prewarm or Take
 * asked for it.
 */
#include "game/world/EnemyPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/enemy/EnemyStorage.h"
#include "game/world/WorldEnemy.h"

namespace Environment {

namespace {

// Where enemies made ahead wait, out of sight.
constexpr glm::vec3 kWaitingPlace{0, -100, 0};

}  // namespace

void EnemyPool::Prewarm(engine::Scene& scene, engine::SceneObject* parent,
                        const Enemy::EnemyStorage* catalogue, int perTemplate) {
  if (prewarmed_) {
    return;
  }
  // Set before the catalogue is checked, so a call without a catalogue also uses up the pool's one
  // prewarm.
  prewarmed_ = true;
  if (catalogue == nullptr) {
    return;
  }
  for (const Enemy::EnemyUnit& unit : catalogue->Enemies()) {
    for (int i = 0; i < perTemplate; ++i) {
      if (WorldEnemy* enemy = Make(scene, parent, unit.EnemyController, kWaitingPlace)) {
        // Make has already listed the enemy; switching it off is what lets Reuse pick it.
        enemy->Owner().SetActive(false);
      }
    }
  }
}

WorldEnemy* EnemyPool::Take(engine::Scene& scene, engine::SceneObject* parent,
                            const std::string& templateName, glm::vec3 at) {
  if (WorldEnemy* reused = Reuse(templateName, at)) {
    return reused;
  }
  return Make(scene, parent, templateName, at);
}

WorldEnemy* EnemyPool::Reuse(const std::string& templateName, glm::vec3 at) {
  for (Entry& entry : enemies_) {
    engine::SceneObject* object = entry.object.Get();
    // Skips entries whose object was destroyed, which stay listed until the next Make, and enemies
    // still in the field.
    if (object == nullptr || object->ActiveSelf() || entry.templateName != templateName) {
      continue;
    }
    // Placed and turned back before activation, so whatever runs on activation finds the enemy at
    // its new place.
    object->SetPosition(at);
    object->SetRotation(glm::quat(1, 0, 0, 0));
    object->SetActive(true);
    return entry.enemy.Get();
  }
  return nullptr;
}

WorldEnemy* EnemyPool::Make(engine::Scene& scene, engine::SceneObject* parent,
                            const std::string& templateName, glm::vec3 at) {
  if (!scene.Templates().Has(templateName)) {
    engine::Log::WarningOnce("World: no enemy template " + templateName + "; nothing spawns",
                             scene.GetTime().GameTime());
    return nullptr;
  }
  engine::SceneObject* object = scene.Instantiate(templateName, parent);
  if (object == nullptr) {
    return nullptr;
  }
  object->SetPosition(at);
  object->SetRotation(glm::quat(1, 0, 0, 0));
  WorldEnemy* enemy = object->GetComponent<WorldEnemy>();
  if (enemy == nullptr) {
    engine::Log::Error("World: the enemy template " + templateName + " has no enemy component");
    // The copy is not in the pool yet, so nothing else would remove it from the scene.
    scene.Destroy(*object);
    return nullptr;
  }
  enemy->pooled = true;
  // Entries of enemies destroyed meanwhile make room first.
  std::erase_if(enemies_, [](const Entry& e) { return !e.object || !e.enemy; });
  enemies_.push_back(
      {templateName, engine::Ref<engine::SceneObject>(object), engine::Ref<WorldEnemy>(enemy)});
  return enemy;
}

}  // namespace Environment

#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Scene;
}
namespace Enemy {
class EnemyStorage;
}

namespace Environment {

class WorldEnemy;

// Every enemy the world made from a template, kept for reuse: an enemy that leaves the field is
// deactivated (it is marked `pooled`) and comes out again for the next spawn of its template,
// instead of a new copy. The world's enemy registry is apart: this only makes and hands out.
class EnemyPool {
 public:
  // Makes `perTemplate` enemies of each catalogue entry ahead, inactive, under `parent`. Once
  // per pool; later calls do nothing.
  void Prewarm(engine::Scene& scene, engine::SceneObject* parent,
               const Enemy::EnemyStorage* catalogue, int perTemplate);
  bool Prewarmed() const { return prewarmed_; }
  // An enemy of the template at `at`, unturned and active: the first one of it waiting in the
  // pool, else a new copy under `parent`. Null (with one log line) when the template is unknown
  // or has no enemy component.
  WorldEnemy* Take(engine::Scene& scene, engine::SceneObject* parent,
                   const std::string& templateName, glm::vec3 at);
  // Enemies kept, in the field or waiting.
  size_t Size() const { return enemies_.size(); }

 private:
  struct Entry {
    std::string templateName;
    engine::Ref<engine::SceneObject> object;
    engine::Ref<WorldEnemy> enemy;
  };

  WorldEnemy* Reuse(const std::string& templateName, glm::vec3 at);
  WorldEnemy* Make(engine::Scene& scene, engine::SceneObject* parent,
                   const std::string& templateName, glm::vec3 at);

  std::vector<Entry> enemies_;
  bool prewarmed_ = false;
};

}  // namespace Environment

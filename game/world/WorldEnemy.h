#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}

namespace Environment {

// What the world needs of an enemy: the enemy component on the root of every enemy implements
// it. The world registers enemies under their root object, initialises them and relays damage.
class WorldEnemy : public engine::Component {
 public:
  // Told the enemy's root object when the enemy leaves the world (dies or vanishes).
  using DeathAction = std::function<void(engine::SceneObject&)>;

  // Makes the enemy fight at `difficulty` (the days survived) and keeps the death callback.
  virtual void Init(float difficulty, DeathAction deathAction) = 0;
  virtual void TakeDamage(int damage) = 0;
  // Fully spawned and alive: others may target it.
  virtual bool CouldBeTheTarget() const = 0;
  // How fast it moves now; guns lead their shots with it.
  virtual glm::vec3 Velocity() const { return {0, 0, 0}; }

  // Set by the world for the enemies it spawns from templates: one that leaves the field is
  // deactivated and kept for the next spawn of its template instead of destroyed.
  bool pooled = false;
  // Moves on every time the world registers the enemy, so a link kept across a life tells a
  // reused enemy from the one it chose.
  uint32_t lifeSerial = 0;
};

}  // namespace Environment

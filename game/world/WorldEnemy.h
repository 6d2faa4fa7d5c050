#pragma once

#include <functional>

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
};

}  // namespace Environment

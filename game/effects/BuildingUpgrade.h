#pragma once

#include <glm/vec3.hpp>

namespace engine {
class SceneObject;
}
namespace Common {
class Hex;
}

namespace Effects {

// The steps every building's upgrade takes (castle, towers, factories), in this order: the
// Upgrade sound at the building, the shake of its body (ScaleShake::Building: `shakeTime`
// seconds, strength 1, vibrato 3, randomness 90, fading out) and one level more on its tile's
// record. The building then applies the new level itself (cannons, cells and workmen, colours)
// and refreshes its bar. A building without a body or a record skips that step only.
class BuildingUpgrade {
 public:
  static void Run(const glm::vec3& at, engine::SceneObject* body, float shakeTime,
                  Common::Hex* hex);
};

}  // namespace Effects

#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "game/resources/ResourcePieceLook.h"

namespace engine {
class SceneObject;
class Visual;
}  // namespace engine

namespace Common {

// The small steps every builder of the scene takes: a child object placed in its parent's
// space, and a list of looks drawn each on a child of its own.
class SceneAssembly {
 public:
  static engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name,
                                    const glm::vec3& at = {0, 0, 0});
  // One child per look, named "<prefix> 1", "<prefix> 2", ...; their drawings in order.
  static std::vector<engine::Visual*> AddPieces(
      engine::SceneObject& parent, const std::vector<ResourcesCode::ResourcePieceLook>& looks,
      std::string_view prefix);
};

}  // namespace Common

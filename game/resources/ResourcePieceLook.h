#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/scene/Visual.h"

namespace Common {
class AssetReader;
}
namespace engine {
class SceneObject;
}

namespace ResourcesCode {

// How one piece of a resource node or one flying piece looks: a low-poly shape made in code,
// placed in its node's local space.
//
// File form: {"Shape": "Cone", "Size": [1.2, 1.0], "Depth": 0.8, "Position": [0, 0],
//             "Height": 1.4, "Turn": 30, "Color": "#2E7D32"}
//   Size: width and height; Depth: size along z (default: the width); Position: x and z on the
//   ground; Height: y (default 0); Turn: degrees about the up axis (default 0).
struct ResourcePieceLook {
  engine::Visual::Shape shape = engine::Visual::Shape::Box;
  glm::vec3 size{1, 1, 1};
  glm::vec3 position{0, 0, 0};
  float turn = 0;
  engine::Color color = engine::Color::White();

  // Reads one look; problems go to the reader's collector. False when any field was wrong.
  static bool Read(Common::AssetReader& entry, ResourcePieceLook& out);
  // Places `object` where the look says and gives it the look's Visual, which it returns.
  engine::Visual& Apply(engine::SceneObject& object) const;
};

}  // namespace ResourcesCode

#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/scene/Visual.h"
#include "game/core/PartRig.h"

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
//   ground; Height: y (default 0); Turn: degrees about the up axis (default 0); Angles:
//   [x, y, z] degrees, turned before Turn (a roof's slope, a leaning barrel; default none);
//   Pivot, Swing and Levels: see Common::PartRig; Glow: 0-1, how much it shines by its own
//   light.
struct ResourcePieceLook {
  engine::Visual::Shape shape = engine::Visual::Shape::Box;
  glm::vec3 size{1, 1, 1};
  glm::vec3 position{0, 0, 0};
  float turn = 0;
  engine::Color color = engine::Color::White();
  glm::vec3 angles{0, 0, 0};
  Common::PartRig rig;
  float glow = 0;

  // A plain look: `shape` of `size` standing at `at`, unturned.
  static ResourcePieceLook Plain(engine::Visual::Shape shape, const glm::vec3& size,
                                 const glm::vec3& at, const engine::Color& color);
  // Reads one look; problems go to the reader's collector. False when any field was wrong.
  static bool Read(Common::AssetReader& entry, ResourcePieceLook& out);
  // Places `object` where the look says and gives it the look's Visual, which it returns.
  engine::Visual& Apply(engine::SceneObject& object) const;
};

}  // namespace ResourcesCode

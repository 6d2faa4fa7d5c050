#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Visual.h"
#include "game/core/AssetReader.h"
#include "game/core/PartRig.h"

namespace engine {
class SceneObject;
}

namespace Common {

// One low-poly shape of a model composed in a data file: what it is, how big, where it stands in
// its parent's space, how it is turned and its colour.
//
// File form: {"Name": "Barrel", "Shape": "Box", "Size": [0.7, 0.75, 1.8],
//             "Position": [0, 1.15, 0], "Angles": [-35, 0, 0], "Color": "#73472A",
//             "ScaleWithTile": false}
//   Size: along x, y and z; Position: default [0, 0, 0]; Angles: degrees about x, y and z
//   (default none); ScaleWithTile: x and z of Size are in tile radii (island looks only);
//   Parent: the name of an earlier part of the same list this part hangs on (a sub-model: the
//   sword on the arm), its Position then measured from that part's pivot; Pivot, Swing and
//   Levels: see PartRig; Glow: 0-1, how much it shines by its own light.
struct ShapeLook {
  static constexpr std::array<EnumName<engine::Visual::Shape>, 10> kShapeNames{{
      {"HexPrism", engine::Visual::Shape::HexPrism},
      {"Box", engine::Visual::Shape::Box},
      {"Cylinder", engine::Visual::Shape::Cylinder},
      {"Cone", engine::Visual::Shape::Cone},
      {"Sphere", engine::Visual::Shape::Sphere},
      {"Capsule", engine::Visual::Shape::Capsule},
      {"Quad", engine::Visual::Shape::Quad},
      {"Wedge", engine::Visual::Shape::Wedge},
      {"Torus", engine::Visual::Shape::Torus},
      {"Arch", engine::Visual::Shape::Arch},
  }};

  std::string name;
  engine::Visual::Shape shape = engine::Visual::Shape::Box;
  glm::vec3 size{1, 1, 1};
  glm::vec3 position{0, 0, 0};
  glm::vec3 angles{0, 0, 0};
  engine::Color color = engine::Color::White();
  bool scaleWithTile = false;
  std::string parent;
  PartRig rig;
  float glow = 0;

  // The size on a tile of `radius`.
  glm::vec3 SizeOn(float radius) const {
    return scaleWithTile ? glm::vec3(size.x * radius, size.y, size.z * radius) : size;
  }

  // Makes each look of `parts` a child object of `parent` (or of the part its Parent names)
  // with its Visual, placed, turned and rigged; `rim` outlines them all.
  static void BuildParts(engine::SceneObject& parent, const std::vector<ShapeLook>& parts,
                         float radius = 1, float rim = 0);
  // Reads one look; problems go to the reader's collector. False when any field was wrong.
  static bool Read(AssetReader& entry, ShapeLook& out);
  // Reads the object `key` as one look.
  static bool ReadField(AssetReader& parent, std::string_view key, ShapeLook& out);
  // Reads the list `key` of looks; entries with a problem are left out (and reported).
  static bool ReadList(AssetReader& parent, std::string_view key, std::vector<ShapeLook>& out,
                       Need need = Need::Required);
};

}  // namespace Common

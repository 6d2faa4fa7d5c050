#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <vector>

#include "engine/anim/PartSwing.h"

namespace engine {
class SceneObject;
class Visual;
}  // namespace engine

namespace Common {

class AssetReader;

// How one part of a model moves and when it shows, the fields every shape look may carry:
//   "Pivot": [x, y, z]   the point the part turns about, in its own space from its centre
//                        (default its centre): a leg turns at the hip, an arm at the shoulder;
//   "Swing": [{"State": "Run", "Axis": [1, 0, 0], "Degrees": 30, "Phase": 0.5}, ...]
//                        while the model's animator plays State, the part turns Degrees ×
//                        sin(2π (time + Phase)) about Axis (time in passes of the state's clip);
//                        with "Hold": true it turns once to Degrees over one pass and stays;
//   "Levels": [from, to] the part shows only while its building stands at a level in the range
//                        (a tower's second ring from level 3 on); without it, at every level.
struct PartRig {
  static constexpr int kAnyLevel = std::numeric_limits<int>::max();

  glm::vec3 pivot{0, 0, 0};
  std::vector<engine::PartSwing::Motion> swing;
  int fromLevel = 0;
  int toLevel = kAnyLevel;

  // Reads the three fields; problems go to the reader's collector. False when any was wrong.
  static bool Read(AssetReader& entry, PartRig& out);
  bool HasLevels() const { return fromLevel != 0 || toLevel != kAnyLevel; }
  bool ShowsAt(int level) const { return level >= fromLevel && level <= toLevel; }
  // Places `object` so that its `visual` stands at `position` turned by `rotation`, the object
  // itself sitting on the pivot (so turning it turns the part about the pivot), and gives it
  // its swing.
  void Apply(engine::SceneObject& object, engine::Visual& visual, const glm::vec3& position,
             const glm::quat& rotation) const;
};

}  // namespace Common

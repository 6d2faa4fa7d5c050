/*
 * Reads how a model part turns and at which levels it shows, then applies the turning to a scene
 * object. Read reports problems to the entry's collector, and Apply sets up the object and its
 * visual from the checked fields.
 */
#include "game/core/PartRig.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Visual.h"
#include "game/core/AssetReader.h"

namespace Common {

namespace {

constexpr float kMaxPivot = 100.0f;
constexpr float kMaxDegrees = 360.0f;
constexpr int kMaxLevel = 1000;

bool ReadMotion(AssetReader& entry, engine::PartSwing::Motion& motion) {
  bool ok = entry.Text("State", motion.state, Need::Required, false);
  if (entry.Vector3("Axis", motion.axis, Need::Required) && glm::length(motion.axis) < 1e-4f) {
    entry.FieldProblem("Axis", "must not be zero");
    ok = false;
  }
  // The read stands left of "&& ok" so that it runs even after an earlier failure and each bad
  // field is reported in one pass.
  ok = entry.Float("Degrees", motion.degrees, Need::Required, -kMaxDegrees, kMaxDegrees) && ok;
  ok = entry.Float("Phase", motion.phase, Need::Optional, -1, 1) && ok;
  ok = entry.Bool("Hold", motion.hold, Need::Optional) && ok;
  return ok;
}

}  // namespace

bool PartRig::Read(AssetReader& entry, PartRig& out) {
  const std::size_t before = entry.Errors().Count();
  if (entry.Vector3("Pivot", out.pivot, Need::Optional) &&
      (std::abs(out.pivot.x) > kMaxPivot || std::abs(out.pivot.y) > kMaxPivot ||
       std::abs(out.pivot.z) > kMaxPivot)) {
    entry.FieldProblem("Pivot", "must be within 100 units of the part");
  }
  if (entry.Has("Swing")) {
    // Motions are appended, so `out` should come in with an empty swing list.
    entry.List("Swing", Need::Optional, "State", [&](AssetReader& motion, std::size_t) {
      engine::PartSwing::Motion read;
      if (ReadMotion(motion, read)) {
        out.swing.push_back(read);
      }
    });
  }
  glm::vec2 levels{0, 0};
  if (entry.Has("Levels") && entry.Vector2("Levels", levels, Need::Optional, true)) {
    if (levels.x < 0 || levels.y < levels.x || levels.y > kMaxLevel) {
      entry.FieldProblem("Levels", "must be [from, to] with 0 <= from <= to <= 1000");
    } else {
      out.fromLevel = static_cast<int>(levels.x);
      // An upper end of 1000 means no upper end: [3, 1000] shows from level 3 on.
      out.toLevel =
          static_cast<int>(levels.y) == kMaxLevel ? kAnyLevel : static_cast<int>(levels.y);
    }
  }
  return entry.Errors().Count() == before;
}

void PartRig::Apply(engine::SceneObject& object, engine::Visual& visual, const glm::vec3& position,
                    const glm::quat& rotation) const {
  // The object sits on the pivot and the visual is moved back by it, so the two cancel out. With
  // position (5, 0, 0), pivot (0, 1, 0) and no rotation, the object stands at (5, 1, 0) and the
  // visual at (5, 0, 0).
  object.SetLocalPosition(position + rotation * pivot);
  object.SetLocalRotation(rotation);
  visual.offset = -pivot;
  if (!swing.empty()) {
    object.AddComponent<engine::PartSwing>().motions = swing;
  }
}

}  // namespace Common

/*
 * Fills a ShapeLook from a data entry and checks its ranges. Read goes on after a wrong field, so
 * one pass can report several problems; ReadField and ReadList both rely on its result.
 */
#include "game/core/ShapeLook.h"

#include <cmath>

namespace Common {

namespace {

constexpr float kMinSize = 0.001f;
constexpr float kMaxSize = 100.0f;
constexpr float kMaxOffset = 100.0f;

// Both bounds are included; a NaN component fails its comparisons and counts as outside.
bool Within(const glm::vec3& v, float low, float high) {
  return v.x >= low && v.y >= low && v.z >= low && v.x <= high && v.y <= high && v.z <= high;
}

}  // namespace

bool ShapeLook::Read(AssetReader& entry, ShapeLook& out) {
  // The collector may already hold problems from earlier entries, so success means that the count
  // has not grown: 3 before and 4 after is a failure.
  const std::size_t before = entry.Errors().Count();
  entry.Text("Name", out.name, Need::Optional);
  entry.Enum("Shape", out.shape, kShapeNames, Need::Required);
  if (entry.Vector3("Size", out.size, Need::Required) && !Within(out.size, kMinSize, kMaxSize)) {
    entry.FieldProblem("Size", "each size must be between 0.001 and 100");
  }
  if (entry.Vector3("Position", out.position, Need::Optional) &&
      !Within(out.position, -kMaxOffset, kMaxOffset)) {
    entry.FieldProblem("Position", "must be within 100 units of its parent");
  }
  if (entry.Vector3("Angles", out.angles, Need::Optional) && !Within(out.angles, -360, 360)) {
    entry.FieldProblem("Angles", "each angle must be between -360 and 360 degrees");
  }
  entry.Colour("Color", out.color, Need::Required);
  entry.Bool("ScaleWithTile", out.scaleWithTile, Need::Optional);
  return entry.Errors().Count() == before;
}

bool ShapeLook::ReadField(AssetReader& parent, std::string_view key, ShapeLook& out) {
  // Stays false if the callback is not run.
  bool ok = false;
  parent.Object(key, Need::Required, [&](AssetReader& object) { ok = Read(object, out); });
  return ok;
}

bool ShapeLook::ReadList(AssetReader& parent, std::string_view key, std::vector<ShapeLook>& out) {
  return parent.List(key, Need::Required, "Name", [&](AssetReader& entry, std::size_t) {
    // A fresh look for each entry, so optional fields left out cannot inherit the previous entry's
    // values.
    ShapeLook look;
    if (Read(entry, look)) {
      out.push_back(look);
    }
  });
}

}  // namespace Common

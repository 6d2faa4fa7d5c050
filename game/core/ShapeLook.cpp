/*
 * Reads shapes of a model from asset data and builds them into scene objects. Read fills one look
 * and judges it by whether the error count grew; ReadField and ReadList wrap it for a single
 * object and for a list. ReadList keeps a look only if its parent was kept before it, so
 * BuildParts can create the parts in one forward pass and find each holder among those already
 * made.
 */
#include "game/core/ShapeLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace Common {

namespace {

constexpr float kMinSize = 0.001f;
constexpr float kMaxSize = 100.0f;
constexpr float kMaxOffset = 100.0f;

// Both bounds are inclusive. A NaN component fails its comparisons, so it counts as outside.
bool Within(const glm::vec3& v, float low, float high) {
  return v.x >= low && v.y >= low && v.z >= low && v.x <= high && v.y <= high && v.z <= high;
}

}  // namespace

bool ShapeLook::Read(AssetReader& entry, ShapeLook& out) {
  // The collector may already hold problems from elsewhere, so success means that this call added
  // none. A malformed optional field therefore fails the look too.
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
  entry.Text("Parent", out.parent, Need::Optional);
  PartRig::Read(entry, out.rig);
  entry.Float("Glow", out.glow, Need::Optional, 0, 1);
  return entry.Errors().Count() == before;
}

bool ShapeLook::ReadField(AssetReader& parent, std::string_view key, ShapeLook& out) {
  // Stays false if the reader never runs the callback.
  bool ok = false;
  parent.Object(key, Need::Required, [&](AssetReader& object) { ok = Read(object, out); });
  return ok;
}

bool ShapeLook::ReadList(AssetReader& parent, std::string_view key, std::vector<ShapeLook>& out,
                         Need need) {
  return parent.List(key, need, "Name", [&](AssetReader& entry, std::size_t) {
    ShapeLook look;
    if (!Read(entry, look)) {
      return;
    }
    // A part isn't in the list while it is checked, so it can't hang on itself and no cycle can
    // form. Dropping a part also drops the later ones that name it, unless another kept part has
    // that name.
    const bool parentKnown =
        look.parent.empty() || std::any_of(out.begin(), out.end(), [&](const ShapeLook& earlier) {
          return earlier.name == look.parent;
        });
    if (!parentKnown) {
      entry.FieldProblem("Parent", "names no earlier part of the list");
      return;
    }
    out.push_back(look);
  });
}

void ShapeLook::BuildParts(engine::SceneObject& parent, const std::vector<ShapeLook>& parts,
                           float radius, float rim) {
  // The name pointers refer to strings inside `parts`, which must stay unchanged during the loop.
  std::vector<std::pair<const std::string*, engine::SceneObject*>> made;
  made.reserve(parts.size());
  for (const ShapeLook& part : parts) {
    engine::SceneObject* holder = &parent;
    // The search runs to the end, so of several parts with the same name the latest one made
    // becomes the holder. Without a match the part hangs directly on `parent`.
    for (const auto& [name, object] : made) {
      if (!part.parent.empty() && *name == part.parent) {
        holder = object;
      }
    }
    engine::SceneObject& child = parent.GetScene().CreateObject(part.name, holder);
    // With ScaleWithTile, a size of (0.5, 1, 0.5) on a radius of 2 becomes (1, 1, 1): the height
    // is not scaled.
    auto& visual = child.AddComponent<engine::Visual>(part.shape, part.SizeOn(radius), part.color);
    visual.rim = rim;
    visual.glow = part.glow;
    part.rig.Apply(child, visual, part.position, engine::MathUtil::Euler(part.angles));
    made.emplace_back(&part.name, &child);
  }
}

}  // namespace Common

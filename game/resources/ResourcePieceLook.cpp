/*
 * Reads the look of a single piece from a file entry and puts it on a scene object. Read fills the
 * look field by field, checks ranges and converts ground pairs to 3D; Apply later turns the stored
 * degrees into a rotation, adds the Visual and hands the placement to the rig.
 */
#include "game/resources/ResourcePieceLook.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "game/core/AssetReader.h"
#include "game/core/ShapeLook.h"

namespace ResourcesCode {

namespace {

constexpr float kMinSize = 0.01f;
constexpr float kMaxSize = 20.0f;
constexpr float kMaxOffset = 20.0f;

}  // namespace

ResourcePieceLook ResourcePieceLook::Plain(engine::Visual::Shape shape, const glm::vec3& size,
                                           const glm::vec3& at, const engine::Color& color) {
  ResourcePieceLook look;
  look.shape = shape;
  look.size = size;
  look.position = at;
  look.color = color;
  return look;
}

bool ResourcePieceLook::Read(Common::AssetReader& entry, ResourcePieceLook& out) {
  using Common::Need;
  // `ok` gathers the verdict. Later reads that stand left of `&& ok` still run after a failure and
  // can report their own problems; swapping the operands would skip them.
  bool ok = entry.Enum("Shape", out.shape, Common::ShapeLook::kShapeNames, Need::Required);
  glm::vec2 size{1, 1};
  if (entry.Vector2("Size", size, Need::Required)) {
    if (size.x < kMinSize || size.y < kMinSize || size.x > kMaxSize || size.y > kMaxSize) {
      entry.FieldProblem("Size", "each size must be between 0.01 and 20");
      ok = false;
    }
  } else {
    ok = false;
  }
  // Set before the optional read so that a missing Depth keeps the width: Size [1.2, 1.0] alone
  // gives {1.2, 1.0, 1.2}.
  float depth = size.x;
  ok = entry.Float("Depth", depth, Need::Optional, kMinSize, kMaxSize) && ok;
  out.size = {size.x, size.y, depth};
  glm::vec2 ground{0, 0};
  ok = entry.Vector2("Position", ground, Need::Optional) && ok;
  float height = 0;
  ok = entry.Float("Height", height, Need::Optional, -kMaxOffset, kMaxOffset) && ok;
  if (std::abs(ground.x) > kMaxOffset || std::abs(ground.y) > kMaxOffset) {
    entry.FieldProblem("Position", "must be within 20 units of the node");
    ok = false;
  }
  out.position = {ground.x, height, ground.y};
  ok = entry.Float("Turn", out.turn, Need::Optional, -360.0f, 360.0f) && ok;
  if (entry.Vector3("Angles", out.angles, Need::Optional) &&
      (std::abs(out.angles.x) > 360 || std::abs(out.angles.y) > 360 ||
       std::abs(out.angles.z) > 360)) {
    entry.FieldProblem("Angles", "each angle must be between -360 and 360 degrees");
    ok = false;
  }
  ok = entry.Colour("Color", out.color, Need::Required) && ok;
  ok = Common::PartRig::Read(entry, out.rig) && ok;
  ok = entry.Float("Glow", out.glow, Need::Optional, 0, 1) && ok;
  return ok;
}

engine::Visual& ResourcePieceLook::Apply(engine::SceneObject& object) const {
  // The right-hand factor acts first: the piece is tilted by its angles, then the tilted piece
  // turns about the up axis. Swapping them would tilt an already turned piece about the node's
  // fixed axes.
  const glm::quat rotation =
      glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * engine::MathUtil::Euler(angles);
  engine::Visual& visual = object.AddComponent<engine::Visual>(shape, size, color);
  visual.glow = glow;
  rig.Apply(object, visual, position, rotation);
  return visual;
}

}  // namespace ResourcesCode

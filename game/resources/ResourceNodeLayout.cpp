/*
 * Turns one node design from the file into a ResourceNodeLayout and judges it against the
 * catalogue. Read works through the entry field by field without stopping at a problem, so one
 * load can report several. The verdict comes from the shared error collector: the design is good
 * when the collector's count has not grown since Read began.
 */
#include "game/resources/ResourceNodeLayout.h"

#include <cmath>

#include "game/core/AssetReader.h"
#include "game/core/EnumNames.h"
#include "game/resources/ResourcesStorage.h"
#include "game/resources/ToolTypeNames.h"

namespace ResourcesCode {

namespace {

using Common::AssetReader;
using Common::Need;

constexpr float kMaxSeconds = 3600.0f;
constexpr float kMaxReach = 20.0f;

// A point out of reach is reported and dropped. The pair is x and z, so [3, -2] becomes (3, 0,
// -2), level with the node's origin.
bool ReadContactPoint(AssetReader& entry, std::vector<glm::vec3>& out) {
  glm::vec2 ground{0, 0};
  if (!entry.Vector2("Position", ground, Need::Required)) {
    return false;
  }
  if (std::abs(ground.x) > kMaxReach || std::abs(ground.y) > kMaxReach) {
    entry.FieldProblem("Position", "must be within 20 units of the node");
    return false;
  }
  out.push_back({ground.x, 0, ground.y});
  return true;
}

}  // namespace

bool ResourceNodeLayout::Read(AssetReader& entry, const ResourcesStorage& catalogue,
                              ResourceNodeLayout& out) {
  const std::size_t before = entry.Errors().Count();
  entry.Text("Name", out.name, Need::Required, false);
  const bool typeOk = entry.Enum("ResourceType", out.resourceType, Common::EnumNames::kResourceType,
                                 Need::Required);
  entry.Enum("NeededTool", out.neededTool, Common::EnumNames::kStrikingTool, Need::Required);
  entry.Float("RespownTime", out.respownTime, Need::Optional, 0.0f, kMaxSeconds);
  entry.Float("ShakeTime", out.shakeTime, Need::Optional, 0.0f, kMaxSeconds);
  const bool piecesOk =
      entry.List("Pieces", Need::Required, "", [&](AssetReader& piece, std::size_t) {
        ResourcePieceLook look;
        if (ResourcePieceLook::Read(piece, look)) {
          out.pieces.push_back(look);
        }
      });
  entry.List("ContactPoints", Need::Required, "",
             [&](AssetReader& point, std::size_t) { ReadContactPoint(point, out.contactPoints); });
  // An empty list is reported only if this entry has no other problem; otherwise points already
  // rejected above would be complained about twice.
  if (entry.Has("ContactPoints") && out.contactPoints.empty() && entry.Errors().Count() == before) {
    entry.FieldProblem("ContactPoints", "needs at least one place for a workman to stand");
  }
  // The catalogue check needs both the kind and the piece count, so it is skipped when either read
  // failed.
  if (typeOk && piecesOk) {
    catalogue.CheckNode(entry, out.resourceType, static_cast<int>(out.pieces.size()));
  }
  return entry.Errors().Count() == before;
}

}  // namespace ResourcesCode

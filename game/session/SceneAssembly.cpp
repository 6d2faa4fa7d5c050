/*
 * Creates named children under a parent and puts one look on each, handing pieces whose rig has
 * levels to a single LevelParts on the parent.
 */
#include "game/session/SceneAssembly.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/LevelParts.h"

namespace Common {

engine::SceneObject& SceneAssembly::Child(engine::SceneObject& parent, const std::string& name,
                                          const glm::vec3& at) {
  engine::SceneObject& child = parent.GetScene().CreateObject(name, &parent);
  child.SetLocalPosition(at);
  return child;
}

std::vector<engine::Visual*> SceneAssembly::AddPieces(
    engine::SceneObject& parent, const std::vector<ResourcesCode::ResourcePieceLook>& looks,
    std::string_view prefix) {
  std::vector<engine::Visual*> visuals;
  visuals.reserve(looks.size());
  for (size_t i = 0; i < looks.size(); ++i) {
    const std::string name = std::string(prefix) + " " + std::to_string(i + 1);
    engine::SceneObject& piece = Child(parent, name);
    visuals.push_back(&looks[i].Apply(piece));
    const PartRig& rig = looks[i].rig;
    if (rig.HasLevels()) {
      // Looked up again for each such piece: the first one adds the component, and later ones,
      // from this call or another on the same parent, join it. A parent whose looks have no levels
      // gets none.
      LevelParts* levels = parent.GetComponent<LevelParts>();
      (levels != nullptr ? *levels : parent.AddComponent<LevelParts>())
          .Add(piece, rig.fromLevel, rig.toLevel);
    }
  }
  return visuals;
}

}  // namespace Common

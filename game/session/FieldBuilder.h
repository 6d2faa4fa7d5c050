#pragma once

#include "game/session/BuildingKinds.h"

namespace Common {

// Builds a resource field on its tile's content: its nodes from the node layouts, or without
// them plain markers set in a ring on the tile.
class FieldBuilder {
 public:
  static void Build(engine::SceneObject& content, const Environment::IslandTile& tile,
                    const BuildingKinds::Context& context);

 private:
  static void BuildMarkers(engine::SceneObject& content, const Environment::IslandTile& tile,
                           const Environment::IslandLooks& looks, float radius);
};

}  // namespace Common

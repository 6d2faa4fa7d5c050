/*
 * Fills a resource tile with its nodes: real ones when layouts are given, otherwise plain shapes
 * set in a ring round the tile's centre.
 */
#include "game/session/FieldBuilder.h"

#include <cmath>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "game/resources/ResourceNodeBuilder.h"
#include "game/session/GameAssets.h"
#include "game/session/GameSession.h"
#include "game/session/SceneAssembly.h"
#include "game/world/IslandLooks.h"
#include "game/world/IslandTile.h"

namespace Common {

void FieldBuilder::Build(engine::SceneObject& content, const Environment::IslandTile& tile,
                         const BuildingKinds::Context& context) {
  if (context.layouts == nullptr) {
    BuildMarkers(content, tile, context.looks, context.outerRadius);
    return;
  }
  ResourcesCode::ResourceNodeBuilder::BuildField(
      content.GetScene(), content, *context.layouts, tile.resource, tile.nodes,
      {&context.assets.resources, &context.session.Dependencies()});
}

void FieldBuilder::BuildMarkers(engine::SceneObject& content, const Environment::IslandTile& tile,
                                const Environment::IslandLooks& looks, float radius) {
  const Environment::IslandLooks::FieldMarker* marker = looks.MarkerFor(tile.resource);
  // A resource without a marker look leaves the tile empty.
  if (marker == nullptr) {
    return;
  }
  const ShapeLook& look = marker->look;
  for (int i = 0; i < tile.nodes; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(tile.nodes);
    // Nodes alternate between two distances. With four nodes, radius 2 and a fieldReach of (0.5,
    // 0.8), they stand a quarter turn apart at 1, 1.6, 1 and 1.6. Zero nodes skip the loop, and
    // with it the division.
    const float reach = radius * (i % 2 == 0 ? looks.fieldReach.x : looks.fieldReach.y);
    engine::SceneObject& node =
        SceneAssembly::Child(content, "Node " + std::to_string(i + 1),
                             {reach * std::cos(angle), 0, reach * std::sin(angle)});
    // The size is worked out from the tile's radius, while the look's position is used as it
    // stands.
    node.AddComponent<engine::Visual>(look.shape, look.SizeOn(radius), look.color).offset =
        look.position;
  }
}

}  // namespace Common

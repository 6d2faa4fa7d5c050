/*
 * Turns the world's tiles into two separate ground surfaces. The navigation surface takes each
 * tile as a fan of triangles: LateUpdate prepares it once tiles exist, and LevelReadyReaction
 * builds it from the same source. The hero's walk area is made from the tile states when the level
 * is ready, and again whenever OpenHexReaction has set the dirty flag that LateUpdate checks. Both
 * reach the tiles through the dependency container, so nothing is built until a WorldController is
 * registered there.
 */
#include "game/world/WalkableIsland.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/WalkArea.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Hex.h"
#include "game/core/HexState.h"
#include "game/lifecycle/GameManager.h"
#include "game/world/HexController.h"
#include "game/world/WorldController.h"

namespace Environment {

namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

std::vector<glm::vec3> WalkableIsland::TileCorners(const glm::vec3& center, float outerRadius) {
  std::vector<glm::vec3> corners;
  corners.reserve(6);
  for (int k = 0; k < 6; ++k) {
    // Corners sit at 30, 90, 150, 210, 270 and 330 degrees; for an outer radius of 2 the first is
    // about (1.73, 0, 1) from the centre.
    const float angle = (60.0f * static_cast<float>(k) + 30.0f) * kPi / 180.0f;
    corners.push_back(center +
                      glm::vec3(outerRadius * std::cos(angle), 0, outerRadius * std::sin(angle)));
  }
  return corners;
}

void WalkableIsland::OnEnable() {
  Common::GameManager::LevelReadyAction.Subscribe<&WalkableIsland::LevelReadyReaction>(this);
  Common::Hex::OpenHexAction.Subscribe<&WalkableIsland::OpenHexReaction>(this);
}

void WalkableIsland::OnDisable() {
  Common::GameManager::LevelReadyAction.Unsubscribe<&WalkableIsland::LevelReadyReaction>(this);
  Common::Hex::OpenHexAction.Unsubscribe<&WalkableIsland::OpenHexReaction>(this);
}

void WalkableIsland::LevelReadyReaction() {
  RebuildNavigation();
  RebuildWalkArea();
}

void WalkableIsland::LateUpdate() {
  // The navigation surface is worked out in the first frame the tiles are known, under the
  // loading screen; the level's start then only takes it.
  if (!navigationPrepared_) {
    PrepareNavigation();
  }
  // A tile's opening makes other tiles available in the same raise: rebuild once it is over.
  if (walkAreaDirty_) {
    RebuildWalkArea();
  }
}

void WalkableIsland::PrepareNavigation() {
  const Environment::WorldController* world =
      dependencyContainerSO != nullptr ? dependencyContainerSO->GetWorldController() : nullptr;
  if (world == nullptr || world->HexCount() == 0) {
    return;  // not yet
  }
  navigationPrepared_ = true;
  engine::NavWorld::Source source;
  NavigationSource(*world, source);
  GetScene().Service<engine::NavWorld>().Prepare(source);
}

void WalkableIsland::RebuildNavigation() {
  Environment::WorldController* world =
      dependencyContainerSO != nullptr ? dependencyContainerSO->GetWorldController() : nullptr;
  if (world == nullptr) {
    engine::Log::Error("walkable island: no world to build the navigation surface from");
    return;
  }
  // Also set here, so that a level that is ready before the first LateUpdate does not have its
  // surface prepared again after the build.
  navigationPrepared_ = true;
  engine::NavWorld::Source source;
  NavigationSource(*world, source);
  GetScene().Service<engine::NavWorld>().Build(source);
}

void WalkableIsland::NavigationSource(const Environment::WorldController& world,
                                      engine::NavWorld::Source& source) {
  for (size_t i = 0; i < world.HexCount(); ++i) {
    const HexController* hex = world.HexAt(i);
    if (hex == nullptr) {
      continue;
    }
    // Triangle indices count from this tile's first vertex: with six corners a tile, the second
    // tile starts at 6.
    const auto base = static_cast<uint32_t>(source.vertices.size());
    const std::vector<glm::vec3> corners = TileCorners(hex->Owner().Position(), hex->outerRadius);
    source.vertices.insert(source.vertices.end(), corners.begin(), corners.end());
    // A fan from corner 0 covers the convex hexagon with four triangles: (0,1,2), (0,2,3), (0,3,4)
    // and (0,4,5), each shifted by base.
    for (uint32_t k = 1; k + 1 < corners.size(); ++k) {
      source.triangles.insert(source.triangles.end(), {base, base + k, base + k + 1});
    }
  }
}

bool WalkableIsland::BuildingFootprint(const HexController& hex, engine::Footprint& out) const {
  const engine::SceneObject* building = hex.filling.Get();
  const engine::Visual* visual =
      building != nullptr ? building->GetComponent<engine::Visual>() : nullptr;
  if (visual == nullptr || visual->size.y < minimumBlockingHeight) {
    return false;
  }
  // The offset is in the building's own axes, so it is rotated before it is added; the tile's
  // height then replaces y to lay the footprint on the ground.
  const glm::vec3 center = building->Position() + building->Rotation() * visual->offset;
  const glm::vec3 ground(center.x, hex.Owner().Position().y, center.z);
  switch (visual->shape) {
    case engine::Visual::Shape::Box:
      out = engine::Footprint::Box(ground, {visual->size.x * 0.5f, visual->size.z * 0.5f},
                                   engine::MathUtil::EulerAngles(building->Rotation()).y);
      return true;
    case engine::Visual::Shape::Cylinder:
    case engine::Visual::Shape::Capsule:
    case engine::Visual::Shape::HexPrism:
      // Round shapes take the wider side as the diameter: a 2 by 3 visual blocks a circle of
      // radius 1.5.
      out = engine::Footprint::Circle(ground, std::max(visual->size.x, visual->size.z) * 0.5f);
      return true;
    default:
      return false;
  }
}

void WalkableIsland::RebuildWalkArea() {
  // Cleared even when there is no world, so LateUpdate does not retry every frame; the next opened
  // tile or ready level brings a new rebuild.
  walkAreaDirty_ = false;
  Environment::WorldController* world =
      dependencyContainerSO != nullptr ? dependencyContainerSO->GetWorldController() : nullptr;
  if (world == nullptr) {
    return;
  }
  engine::WalkArea& area = GetScene().Service<engine::WalkArea>();
  std::vector<std::vector<glm::vec3>> floor;
  area.ClearFootprints();
  for (size_t i = 0; i < world->HexCount(); ++i) {
    const HexController* hex = world->HexAt(i);
    // A tile that is gone counts as Unavailable, so the check below skips it before hex is
    // dereferenced.
    const HexState state =
        hex != nullptr ? hex->ConcreteHex()->GetHexState() : HexState::Unavailable;
    if (state != HexState::Open && state != HexState::Available) {
      continue;
    }
    floor.push_back(TileCorners(hex->Owner().Position(), hex->outerRadius));
    engine::Footprint footprint;
    if (state == HexState::Open && BuildingFootprint(*hex, footprint)) {
      area.AddFootprint(footprint);
    }
  }
  area.SetFloor(floor);
}

}  // namespace Environment

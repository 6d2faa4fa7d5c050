#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/nav/Footprint.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Component.h"

namespace Common {
class DependencyContainer;
}
namespace Environment {

class HexController;
class WorldController;

// Keeps the scene's walkable ground in step with the island.
//   - Navigation (enemies, workmen): every tile of the island, whatever its state. Enemies leave
//     portals that stand beyond tiles the player has not bought and walk across them; the fog is
//     a cover, not a wall. Buildings are not cut out: agents steer round each other, and the
//     points they walk to (castle attack points, a factory's show and release points) may lie
//     on a building. Built once the island is built; the tile layout never changes, so its data is
//     made in the first frame the tiles are known (the loading screen) and the build takes it.
//   - The hero's ground (WalkArea): the tiles that are open or can be bought, so he reaches every
//     payment zone but cannot ride into the fog or off the island, with the footprint of every
//     building standing on an open tile (taken from the building's own Visual: a box or a
//     cylinder at least `minimumBlockingHeight` tall). Built when the island is built and again
//     after any tile opens.
class WalkableIsland : public engine::Component {
 public:
  Common::DependencyContainer* dependencyContainerSO = nullptr;
  float minimumBlockingHeight = 0.5f;

  void LevelReadyReaction();
  void OpenHexReaction() { walkAreaDirty_ = true; }

  // Both surfaces now, from the world's tiles.
  void RebuildNavigation();
  void RebuildWalkArea();

  // The triangles of every tile of the world, the navigation surface's source.
  static void NavigationSource(const Environment::WorldController& world,
                               engine::NavWorld::Source& source);
  // The corners of a tile (pointy-topped, rows along z), on its ground.
  static std::vector<glm::vec3> TileCorners(const glm::vec3& center, float outerRadius);
  // The building footprint on an open tile; false when nothing there blocks.
  bool BuildingFootprint(const Environment::HexController& hex, engine::Footprint& out) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // The navigation surface's data made ahead, once the world has its tiles (see LateUpdate).
  void PrepareNavigation();

  bool walkAreaDirty_ = false;
  bool navigationPrepared_ = false;
};

}  // namespace Environment

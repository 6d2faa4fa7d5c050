#pragma once

#include <string>

#include "engine/nav/NavWorld.h"

namespace engine {

// Turns the game's triangles into Detour navigation-mesh data with Recast: rasterise, keep the
// agent's radius away from edges and footprints, split into regions, trace contours, make convex
// polygons with a height detail mesh. One tile covers the whole surface.
class NavMeshBuilder {
 public:
  // The built data, allocated for Detour (dtNavMesh takes it over with DT_TILE_FREE_DATA).
  struct Data {
    unsigned char* bytes = nullptr;
    int size = 0;
    int polygons = 0;
  };

  // On failure `error` says what is wrong with the input and nothing is allocated.
  static bool Build(const NavWorld::Source& source, const NavWorld::Settings& settings, Data& out,
                    std::string& error);
  static void Free(Data& data);

 private:
  static bool Validate(const NavWorld::Source& source, const NavWorld::Settings& settings,
                       std::string& error);
};

}  // namespace engine

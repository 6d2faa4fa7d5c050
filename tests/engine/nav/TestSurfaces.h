#pragma once

#include <cmath>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/nav/NavWorld.h"

// Small walkable surfaces for the navigation and mover suites.
namespace test_surfaces {

// An axis-aligned rectangle on y = 0 as two triangles, all of one area.
inline void AddRectangle(engine::NavWorld::Source& source, float x0, float z0, float x1, float z1,
                         uint8_t area = 1) {
  const auto base = static_cast<uint32_t>(source.vertices.size());
  // One element at a time: GCC 12 at -O3 warns falsely (stringop-overflow) on inserting an
  // initializer list into an empty vector.
  for (const glm::vec3& corner :
       {glm::vec3(x0, 0, z0), glm::vec3(x1, 0, z0), glm::vec3(x1, 0, z1), glm::vec3(x0, 0, z1)}) {
    source.vertices.push_back(corner);
  }
  for (const uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
    source.triangles.push_back(base + corner);
  }
  source.areas.push_back(area);
  source.areas.push_back(area);
}

inline engine::NavWorld::Source Rectangle(float width, float depth) {
  engine::NavWorld::Source source;
  AddRectangle(source, 0, 0, width, depth);
  return source;
}

// The corners of a pointy-topped hex tile (rows along z) with the given outer radius.
inline std::vector<glm::vec3> HexCorners(const glm::vec3& center, float outerRadius) {
  std::vector<glm::vec3> corners;
  for (int k = 0; k < 6; ++k) {
    const float angle = (60.0f * static_cast<float>(k) + 30.0f) * 3.14159265f / 180.0f;
    corners.push_back(center +
                      glm::vec3(outerRadius * std::cos(angle), 0, outerRadius * std::sin(angle)));
  }
  return corners;
}

// The centres of a hex-shaped island of `rings` rings round a middle tile (rings 4: 61 tiles).
inline std::vector<glm::vec3> HexIslandCenters(int rings, float outerRadius) {
  const float inner = outerRadius * 0.8660254f;
  std::vector<glm::vec3> centers;
  for (int r = -rings; r <= rings; ++r) {
    for (int q = -rings; q <= rings; ++q) {
      if (std::abs(q + r) <= rings) {
        centers.emplace_back(2 * inner * (static_cast<float>(q) + 0.5f * static_cast<float>(r)), 0,
                             1.5f * outerRadius * static_cast<float>(r));
      }
    }
  }
  return centers;
}

inline std::vector<std::vector<glm::vec3>> HexIslandPolygons(int rings, float outerRadius) {
  std::vector<std::vector<glm::vec3>> polygons;
  for (const glm::vec3& c : HexIslandCenters(rings, outerRadius)) {
    polygons.push_back(HexCorners(c, outerRadius));
  }
  return polygons;
}

// The same island as navigation triangles (a fan per tile).
inline engine::NavWorld::Source HexIsland(int rings, float outerRadius) {
  engine::NavWorld::Source source;
  for (const auto& corners : HexIslandPolygons(rings, outerRadius)) {
    const auto base = static_cast<uint32_t>(source.vertices.size());
    source.vertices.insert(source.vertices.end(), corners.begin(), corners.end());
    for (uint32_t k = 1; k + 1 < 6; ++k) {
      source.triangles.insert(source.triangles.end(), {base, base + k, base + k + 1});
    }
  }
  return source;
}

}  // namespace test_surfaces

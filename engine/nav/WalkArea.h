#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

#include "engine/nav/Footprint.h"

namespace engine {

class Scene;

// The ground character movers may stand on, one per scene (Scene::Service<WalkArea>()):
//   - the floor, a set of flat convex polygons (tiles); a point is on the floor when it is inside
//     one of them. Polygons that meet must share whole edges; the edges no other polygon shares
//     are the floor's outline, which a mover cannot cross;
//   - footprints, blocking shapes (buildings) a mover is pushed out of.
// Without a floor every place is floor, at the height of the ground plane (y = 0).
class WalkArea {
 public:
  explicit WalkArea(Scene& scene);

  // Replaces the floor. A polygon with fewer than 3 points, a point that is not finite or a
  // polygon that is not convex is skipped with one log line; the others are kept. Returns the
  // number of polygons kept.
  size_t SetFloor(const std::vector<std::vector<glm::vec3>>& polygons);
  void ClearFloor();
  bool HasFloor() const { return !polys_.empty(); }
  size_t FloorPolygonCount() const { return polys_.size(); }
  size_t OutlineEdgeCount() const { return walls_.size(); }

  // Returns an id for RemoveFootprint, or 0 when the footprint is not valid (logged).
  uint32_t AddFootprint(const Footprint& footprint);
  bool RemoveFootprint(uint32_t id);
  void ClearFootprints();
  size_t FootprintCount() const { return footprints_.size(); }

  bool OnFloor(const glm::vec3& point) const;
  // The floor's height under the point; the ground plane's (0) where there is no floor at all,
  // and `fallback` where there is a floor but the point is off it.
  float GroundHeight(const glm::vec3& point, float fallback) const;
  // Where a circle of `radius` that moves on the ground from `from` towards `to` ends: at least
  // `radius` inside the floor's outline and outside every footprint, sliding along what it
  // meets. A move that would leave the floor ends at `from` instead. Only x and z change; y is
  // that of `to`.
  glm::vec3 Resolve(const glm::vec3& from, const glm::vec3& to, float radius) const;

 private:
  struct Poly {
    uint32_t first = 0;
    uint32_t count = 0;
    float height = 0;
    glm::vec2 min{0, 0};
    glm::vec2 max{0, 0};
  };
  struct Wall {
    glm::vec2 a;
    glm::vec2 b;
  };

  bool AddPolygon(const std::vector<glm::vec3>& polygon);
  void FindOutline();
  const Poly* PolyAt(const glm::vec2& point) const;
  bool PushFromWalls(glm::vec2& point, float radius) const;
  bool PushFromFootprints(glm::vec2& point, float radius) const;

  std::vector<glm::vec2> points_;
  std::vector<Poly> polys_;
  std::vector<Wall> walls_;
  std::vector<std::pair<uint32_t, Footprint>> footprints_;
  uint32_t nextFootprintId_ = 1;
};

}  // namespace engine

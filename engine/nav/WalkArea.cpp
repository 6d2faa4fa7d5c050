/*
 * Keeps a floor of convex polygons, flattened to x and z, and works out where a circle moving over
 * it ends up. SetFloor feeds each polygon through AddPolygon into one shared point array, then
 * FindOutline turns the unshared edges into walls. Resolve pushes the wanted point off walls and
 * footprints in turn and asks PolyAt whether the result is still on the floor. Polygons hold
 * offsets into the point array, so points, polygons and walls are cleared together, while
 * footprints are kept apart and survive a new floor.
 */
#include "engine/nav/WalkArea.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Pushing the point off one wall or footprint can press it into another, so Resolve repeats the
// round, at most this many times.
constexpr int kMaxPushPasses = 4;
constexpr float kQuantum = 1000.0f;  // edge ends closer than 1 mm are the same point

float Cross(const glm::vec2& a, const glm::vec2& b) {
  return a.x * b.y - a.y * b.x;
}

bool Finite(const glm::vec3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Whole thousandths make map keys that compare exactly: x = 1.2504 and x = 1.2496 both become
// 1250.
std::pair<long long, long long> Quantize(const glm::vec2& p) {
  return {std::llround(p.x * kQuantum), std::llround(p.y * kQuantum)};
}

}  // namespace

WalkArea::WalkArea(Scene& /*scene*/) {}

size_t WalkArea::SetFloor(const std::vector<std::vector<glm::vec3>>& polygons) {
  ClearFloor();
  for (size_t i = 0; i < polygons.size(); ++i) {
    if (!AddPolygon(polygons[i])) {
      Log::Warning("walk area: floor polygon " + std::to_string(i) +
                   " skipped (needs 3 or more finite points, convex)");
    }
  }
  // Has to wait for the last polygon, since an edge looks unshared until its neighbour is in.
  FindOutline();
  return polys_.size();
}

void WalkArea::ClearFloor() {
  points_.clear();
  polys_.clear();
  walls_.clear();
}

bool WalkArea::AddPolygon(const std::vector<glm::vec3>& polygon) {
  if (polygon.size() < 3 || !std::all_of(polygon.begin(), polygon.end(), Finite)) {
    return false;
  }
  const size_t n = polygon.size();
  float area = 0;
  for (size_t i = 0; i < n; ++i) {
    // The sum is twice the signed area, positive for counter-clockwise in (x, z): the square
    // (0,0), (1,0), (1,1), (0,1) gives 2. A sum near zero gives no usable winding and the polygon
    // is refused.
    area += Cross({polygon[i].x, polygon[i].z}, {polygon[(i + 1) % n].x, polygon[(i + 1) % n].z});
  }
  if (std::abs(area) < 1e-6f) {
    return false;
  }
  const float winding = area > 0 ? 1.0f : -1.0f;
  for (size_t i = 0; i < n; ++i) {
    const glm::vec3& a = polygon[i];
    const glm::vec3& b = polygon[(i + 1) % n];
    const glm::vec3& c = polygon[(i + 2) % n];
    // Multiplied by the winding, a turn in the polygon's own direction counts as positive
    // whichever way round the points were listed. Three points in a line give 0 and pass, so a
    // tile may carry extra points along a side to match its neighbours' corners.
    if (Cross({b.x - a.x, b.z - a.z}, {c.x - b.x, c.z - b.z}) * winding < -1e-6f) {
      return false;
    }
  }
  Poly poly;
  poly.first = static_cast<uint32_t>(points_.size());
  poly.count = static_cast<uint32_t>(n);
  poly.min = poly.max = {polygon[0].x, polygon[0].z};
  float height = 0;
  for (size_t k = 0; k < n; ++k) {
    // Kept counter-clockwise in (x, z), so "inside" is the left of every edge.
    const glm::vec3& p = winding > 0 ? polygon[k] : polygon[n - 1 - k];
    const glm::vec2 q(p.x, p.z);
    points_.push_back(q);
    poly.min = glm::min(poly.min, q);
    poly.max = glm::max(poly.max, q);
    height += p.y;
  }
  poly.height = height / static_cast<float>(n);
  polys_.push_back(poly);
  return true;
}

void WalkArea::FindOutline() {
  // An edge used by exactly one polygon is part of the outline.
  using Key = std::pair<std::pair<long long, long long>, std::pair<long long, long long>>;
  std::map<Key, std::pair<int, Wall>> edges;
  for (const Poly& poly : polys_) {
    for (uint32_t i = 0; i < poly.count; ++i) {
      const glm::vec2 a = points_[poly.first + i];
      const glm::vec2 b = points_[poly.first + (i + 1) % poly.count];
      auto qa = Quantize(a);
      auto qb = Quantize(b);
      // Ends that round to the same point could leave a wall of no length, and PushFromWalls
      // divides by the squared length.
      if (qa == qb) {
        continue;
      }
      // Two neighbours, both stored counter-clockwise, run along their common edge in opposite
      // directions; ordering the ends gives both the same key.
      const Key key = qa < qb ? Key{qa, qb} : Key{qb, qa};
      auto [it, added] = edges.try_emplace(key, 0, Wall{a, b});
      ++it->second.first;
    }
  }
  for (const auto& [key, entry] : edges) {
    if (entry.first == 1) {
      walls_.push_back(entry.second);
    }
  }
}

uint32_t WalkArea::AddFootprint(const Footprint& footprint) {
  if (!footprint.IsValid()) {
    Log::Warning("walk area: footprint skipped (its size or place is not valid)");
    return 0;
  }
  // ClearFootprints does not reset this counter, so an id handed out before it matches no later
  // footprint until the counter wraps.
  const uint32_t id = nextFootprintId_++;
  footprints_.emplace_back(id, footprint);
  return id;
}

bool WalkArea::RemoveFootprint(uint32_t id) {
  auto it = std::find_if(footprints_.begin(), footprints_.end(),
                         [id](const auto& e) { return e.first == id; });
  if (it == footprints_.end()) {
    return false;
  }
  footprints_.erase(it);
  return true;
}

void WalkArea::ClearFootprints() {
  footprints_.clear();
}

const WalkArea::Poly* WalkArea::PolyAt(const glm::vec2& point) const {
  for (const Poly& poly : polys_) {
    if (point.x < poly.min.x || point.y < poly.min.y || point.x > poly.max.x ||
        point.y > poly.max.y) {
      continue;
    }
    bool inside = true;
    for (uint32_t i = 0; i < poly.count && inside; ++i) {
      const glm::vec2 a = points_[poly.first + i];
      const glm::vec2 b = points_[poly.first + (i + 1) % poly.count];
      // The cross product is the distance to the left of the edge times the edge's length. The
      // small allowance keeps rounding from dropping a point on a seam out of both tiles; there
      // the polygon added first wins.
      inside = Cross(b - a, point - a) >= -1e-5f;
    }
    if (inside) {
      return &poly;
    }
  }
  return nullptr;
}

bool WalkArea::OnFloor(const glm::vec3& point) const {
  return !HasFloor() || PolyAt({point.x, point.z}) != nullptr;
}

float WalkArea::GroundHeight(const glm::vec3& point, float fallback) const {
  if (!HasFloor()) {
    return 0;
  }
  const Poly* poly = PolyAt({point.x, point.z});
  return poly != nullptr ? poly->height : fallback;
}

bool WalkArea::PushFromWalls(glm::vec2& point, float radius) const {
  bool pushed = false;
  for (const Wall& wall : walls_) {
    const glm::vec2 edge = wall.b - wall.a;
    // For a wall from (0,0) to (4,0), the point (1,0.2) and radius 0.5, t is 4/16 = 0.25, the
    // nearest point is (1,0) and the point moves to (1,0.5). Clamping t makes the wall's ends push
    // like round corners.
    const float t = std::clamp(glm::dot(point - wall.a, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
    const glm::vec2 nearest = wall.a + edge * t;
    const glm::vec2 gap = point - nearest;
    const float distance = glm::length(gap);
    if (distance >= radius) {
      continue;
    }
    // Away from the wall on the side the point is on; straight on the wall, towards the inside.
    glm::vec2 away = distance > 1e-6f ? gap / distance : glm::normalize(glm::vec2(-edge.y, edge.x));
    // An outline wall keeps the direction of its polygon, so the left normal is expected to point
    // inwards; a probe 1 mm along it turns it round when it finds no floor there.
    if (distance <= 1e-6f && PolyAt(nearest + away * 1e-3f) == nullptr) {
      away = -away;
    }
    point = nearest + away * radius;
    pushed = true;
  }
  return pushed;
}

bool WalkArea::PushFromFootprints(glm::vec2& point, float radius) const {
  bool pushed = false;
  for (const auto& [id, footprint] : footprints_) {
    // PushOut stands before the || so that it runs for every footprint, even after one has already
    // pushed.
    pushed = footprint.PushOut(point, radius) || pushed;
  }
  return pushed;
}

glm::vec3 WalkArea::Resolve(const glm::vec3& from, const glm::vec3& to, float radius) const {
  glm::vec2 point(to.x, to.z);
  for (int pass = 0; pass < kMaxPushPasses; ++pass) {
    // Both results are stored before the test, so a push from a wall does not skip the footprints
    // in the same round.
    const bool walls = PushFromWalls(point, radius);
    const bool footprints = PushFromFootprints(point, radius);
    if (!walls && !footprints) {
      break;
    }
  }
  const bool startedOnFloor = OnFloor(from);
  // Walls push towards the side the point is on, so a move that overshot the outline is still
  // outside here. A mover that started off the floor is not held back and can walk onto it.
  if (startedOnFloor && PolyAt(point) == nullptr && HasFloor()) {
    return {from.x, to.y, from.z};  // the move would have crossed the outline
  }
  return {point.x, to.y, point.y};
}

}  // namespace engine

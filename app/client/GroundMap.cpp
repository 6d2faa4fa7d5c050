/*
 * Answers how high the ground is at a point by rasterising hex prisms into a flat grid of heights.
 * The order is Clear, AddPrism for each prism, Build, then HeightAt. A width_ of 0 means there is
 * no grid, and HeightAt then reports kNoGround everywhere.
 */
#include "app/client/GroundMap.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace {

constexpr int kMaxCells = 1 << 20;  // a 500 x 500 unit island at half-unit cells

// Inside the unit hexagon of ShapeMeshes: corners (0, ±0.5) and (±0.433, ±0.25).
bool InsideUnitHex(float x, float z) {
  const float ax = std::abs(x);
  // The slanted edge falls from 0.5 at the middle to 0.5 - 0.577 * 0.433 = 0.25 at the side, which
  // matches the corners.
  return ax <= 0.4330127f && std::abs(z) <= 0.5f - 0.57735027f * ax;
}

}  // namespace

// cells_ keeps its old contents, which is harmless because the zero width stops HeightAt from
// reading them.
void GroundMap::Clear() {
  prisms_.clear();
  width_ = 0;
  depth_ = 0;
}

void GroundMap::AddPrism(const glm::mat4& model, const glm::vec3& size) {
  // A zero size would make the scaled matrix impossible to invert.
  if (size.x <= 0 || size.y <= 0 || size.z <= 0) {
    return;
  }
  const glm::mat4 unit = glm::scale(model, size);
  Prism prism;
  prism.toLocal = glm::inverse(unit);
  prism.min = glm::vec3(std::numeric_limits<float>::max());
  prism.max = glm::vec3(std::numeric_limits<float>::lowest());
  // The three low bits of i choose the sign on x, y and z, which visits all eight box corners.
  // Transforming each one keeps the bounds right for rotated prisms.
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
    const glm::vec3 world = glm::vec3(unit * glm::vec4(corner, 1));
    prism.min = glm::min(prism.min, world);
    prism.max = glm::max(prism.max, world);
  }
  // The height of the top face's centre stands for the whole prism, even when it is tilted.
  prism.top = glm::vec3(unit * glm::vec4(0, 0.5f, 0, 1)).y;
  prisms_.push_back(prism);
}

void GroundMap::Build() {
  if (prisms_.empty()) {
    return;
  }
  glm::vec3 lo = prisms_[0].min;
  glm::vec3 hi = prisms_[0].max;
  for (const Prism& p : prisms_) {
    lo = glm::min(lo, p.min);
    hi = glm::max(hi, p.max);
  }
  min_ = lo;
  // Rounded up so the far edge is covered: an extent of 3.2 units gives ceil(6.4) = 7 cells.
  width_ = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / kCell)));
  depth_ = std::max(1, static_cast<int>(std::ceil((hi.z - lo.z) / kCell)));
  if (static_cast<long>(width_) * depth_ > kMaxCells) {
    width_ = depth_ = 0;  // an island this large gets no ground: shadows are left out
    return;
  }
  cells_.assign(static_cast<size_t>(width_) * static_cast<size_t>(depth_), kNoGround);
  for (const Prism& p : prisms_) {
    // Only cells under the prism's bounds are tested. The clamp matters at the far edge, where an
    // extent of exactly 3 units gives index 6 in a grid whose last index is 5.
    const int x0 = std::max(0, static_cast<int>((p.min.x - min_.x) / kCell));
    const int x1 = std::min(width_ - 1, static_cast<int>((p.max.x - min_.x) / kCell));
    const int z0 = std::max(0, static_cast<int>((p.min.z - min_.z) / kCell));
    const int z1 = std::min(depth_ - 1, static_cast<int>((p.max.z - min_.z) / kCell));
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) {
        const glm::vec3 centre{min_.x + (static_cast<float>(x) + 0.5f) * kCell, p.top,
                               min_.z + (static_cast<float>(z) + 0.5f) * kCell};
        const glm::vec3 local = glm::vec3(p.toLocal * glm::vec4(centre, 1));
        float& cell =
            cells_[static_cast<size_t>(z) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
        // Overlapping prisms leave the highest top, so the order in which they were added makes no
        // difference.
        if (InsideUnitHex(local.x, local.z) && p.top > cell) {
          cell = p.top;
        }
      }
    }
  }
}

float GroundMap::HeightAt(float x, float z) const {
  if (width_ == 0) {
    return kNoGround;
  }
  // floor rather than a plain cast, which would round -0.3 to 0 and report ground just outside the
  // grid's edge.
  const int cx = static_cast<int>(std::floor((x - min_.x) / kCell));
  const int cz = static_cast<int>(std::floor((z - min_.z) / kCell));
  if (cx < 0 || cz < 0 || cx >= width_ || cz >= depth_) {
    return kNoGround;
  }
  return cells_[static_cast<size_t>(cz) * static_cast<size_t>(width_) + static_cast<size_t>(cx)];
}

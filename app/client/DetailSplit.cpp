#include "app/client/DetailSplit.h"

#include <algorithm>
#include <glm/geometric.hpp>

float DetailSplit::PixelsPerUnit(const glm::mat4& viewProjection, glm::ivec2 viewport) {
  // A world unit along any axis across the view moves a point by the length of a row of the
  // matrix in clip space, whose two units span the viewport.
  const glm::vec3 across(viewProjection[0][0], viewProjection[1][0], viewProjection[2][0]);
  const glm::vec3 up(viewProjection[0][1], viewProjection[1][1], viewProjection[2][1]);
  return std::max(glm::length(across) * static_cast<float>(viewport.x),
                  glm::length(up) * static_cast<float>(viewport.y)) *
         0.5f;
}

void DetailSplit::Split(const std::vector<VisualCollector::Instance>& instances,
                        float pixelsPerUnit) {
  full_.clear();
  low_.clear();
  const float widest = kLowDetailPixels / pixelsPerUnit;  // in world units
  for (const VisualCollector::Instance& instance : instances) {
    // The round shapes are round across x and z: a long thin capsule (a shaft) is drawn small.
    const float across = std::max(glm::length(glm::vec3(instance.model[0])) * instance.size.x,
                                  glm::length(glm::vec3(instance.model[2])) * instance.size.z);
    const bool small = across < widest;
    (small ? low_ : full_).push_back(instance);
  }
}

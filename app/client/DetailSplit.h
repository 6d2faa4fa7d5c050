#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "app/client/VisualCollector.h"

// Parts one round shape's instances by how large they are drawn: those whose round width (across
// their x and z, where spheres, capsules and rings are round) covers fewer than
// kLowDetailPixels pixels go to the shape's low-detail mesh (ShapeMeshes::Detail::Low), the
// rest keep the full one. The lists are kept between frames, so a warm frame allocates
// nothing; each keeps the order the instances came in.
class DetailSplit {
 public:
  static constexpr float kLowDetailPixels = 24;

  // Pixels on screen per world unit across the view of an orthographic `viewProjection` drawn
  // into `viewport` (the larger of its two axes).
  static float PixelsPerUnit(const glm::mat4& viewProjection, glm::ivec2 viewport);

  void Split(const std::vector<VisualCollector::Instance>& instances, float pixelsPerUnit);
  const std::vector<VisualCollector::Instance>& Full() const { return full_; }
  const std::vector<VisualCollector::Instance>& Low() const { return low_; }

 private:
  std::vector<VisualCollector::Instance> full_;
  std::vector<VisualCollector::Instance> low_;
};

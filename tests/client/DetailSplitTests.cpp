#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/client/DetailSplit.h"

namespace {

using Instance = VisualCollector::Instance;

Instance At(float x, glm::vec3 size, glm::vec3 scale = glm::vec3(1)) {
  const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1), {x, 0, 0}), scale);
  return Instance{model, glm::vec4(size, 0), glm::vec4(1)};
}

// An orthographic view 40 x 20 units, looking down at a slant, over a 1000 x 500 viewport: 25
// pixels a unit both ways.
TEST(DetailSplit, MeasuresPixelsPerUnitOfAnOrthographicView) {
  const glm::mat4 projection = glm::ortho(-20.0f, 20.0f, -10.0f, 10.0f, 0.1f, 100.0f);
  const glm::mat4 view = glm::lookAt(glm::vec3(0, 30, -20), glm::vec3(0), glm::vec3(0, 1, 0));
  EXPECT_NEAR(DetailSplit::PixelsPerUnit(projection * view, {1000, 500}), 25.0f, 1e-3f);
  // Twice the viewport, twice the pixels.
  EXPECT_NEAR(DetailSplit::PixelsPerUnit(projection * view, {2000, 1000}), 50.0f, 1e-3f);
}

// At 24 pixels a unit, the low-detail mesh takes what is less than one unit wide across x and z,
// the object's scale counted; the length along y does not count (a thin shaft stays thin).
TEST(DetailSplit, SendsWhatIsDrawnNarrowToTheLowDetailMeshKeepingOrder) {
  const float pixelsPerUnit = DetailSplit::kLowDetailPixels;
  const std::vector<Instance> instances = {
      At(0, {0.5f, 0.5f, 0.5f}),                   // small
      At(1, {2.0f, 2.0f, 2.0f}),                   // large
      At(2, {0.3f, 5.0f, 0.3f}),                   // long and thin: small
      At(3, {0.5f, 0.5f, 0.5f}, {3, 1, 1}),        // scaled up across x: large
      At(4, {0.4f, 0.4f, 1.2f}),                   // wide along z: large
      At(5, {2.0f, 2.0f, 2.0f}, glm::vec3(0.2f)),  // scaled down: small
  };
  DetailSplit split;
  split.Split(instances, pixelsPerUnit);
  const auto xs = [](const std::vector<Instance>& list) {
    std::vector<float> out;
    for (const Instance& i : list) {
      out.push_back(i.model[3].x);
    }
    return out;
  };
  EXPECT_EQ(xs(split.Low()), (std::vector<float>{0, 2, 5}));
  EXPECT_EQ(xs(split.Full()), (std::vector<float>{1, 3, 4}));
  // Drawn twice as large, the half-unit one is wide enough; the thin and the scaled-down not.
  split.Split(instances, pixelsPerUnit * 2);
  EXPECT_EQ(xs(split.Low()), (std::vector<float>{2, 5}));
  EXPECT_EQ(xs(split.Full()), (std::vector<float>{0, 1, 3, 4}));
}

}  // namespace

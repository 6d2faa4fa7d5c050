#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <vector>

// The height of the island's ground under a point, from the tops of its hex prisms, so blob
// shadows can lie on the tile below whatever casts them. Rebuilt every frame into kept buffers:
// a grid of cells (kCell world units) over the prisms' extent holding the highest top that
// covers each cell's centre.
class GroundMap {
 public:
  static constexpr float kCell = 0.5f;
  static constexpr float kNoGround = -std::numeric_limits<float>::infinity();

  void Clear();
  // A prism's world matrix (the object's, with the visual's offset) and its size.
  void AddPrism(const glm::mat4& model, const glm::vec3& size);
  // Makes the grid from the prisms added since Clear.
  void Build();
  // The ground height at (x, z), kNoGround off the island.
  float HeightAt(float x, float z) const;

 private:
  struct Prism {
    glm::mat4 toLocal;   // world to the prism's unit box
    glm::vec3 min, max;  // world bounds
    float top;
  };

  std::vector<Prism> prisms_;
  std::vector<float> cells_;
  glm::vec3 min_{0, 0, 0};
  int width_ = 0;
  int depth_ = 0;
};

#pragma once

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <utility>
#include <vector>

#include "app/client/GroundMap.h"
#include "app/client/ShapeMeshes.h"

namespace engine {
class ParticleSystem;
class Scene;
class SceneObject;
}  // namespace engine

// Reads what the scene shows: every active, visible engine::Visual becomes an instance of its
// shape (world matrix, size, colour), every shadow caster a blob on the ground below it (the blobs
// of parts standing in one place made one), and every particle of a live burst a sprite. The lists
// are kept between frames, so a warm frame allocates nothing.
class VisualCollector {
 public:
  struct Instance {
    glm::mat4 model;  // the object's world matrix with the visual's offset
    glm::vec4 size;   // xyz: the visual's size; w: its rim light, or minus its glow
    glm::vec4 color;
  };
  // One particle, drawn as a round sprite facing the camera.
  struct Particle {
    glm::vec4 positionSize;  // xyz world position, w size
    glm::vec4 color;
  };
  struct Blob {
    glm::vec4 centreRadius;  // xyz on the ground, w radius
    float alpha;
  };
  struct Bounds {
    glm::vec3 min{0, 0, 0};
    glm::vec3 max{0, 0, 0};
    bool empty = true;
    // Where the sea stands: a little below the middle of the lowest tile's sides.
    float seaLevel = 0;
  };

  void Collect(const engine::Scene& scene);
  // Orders the see-through instances of each shape from the farthest to the nearest along the
  // view direction, so they blend right when drawn in that order.
  void SortTranslucent(const glm::vec3& viewForward);

  // Opaque and see-through instances of one shape.
  const std::vector<Instance>& Opaque(engine::Visual::Shape shape) const {
    return opaque_[Index(shape)];
  }
  const std::vector<Instance>& Translucent(engine::Visual::Shape shape) const {
    return clear_[Index(shape)];
  }
  const std::vector<Blob>& Blobs() const { return blobs_; }
  // Particles of every live burst: those that cover what is behind, and those that glow.
  const std::vector<Particle>& Particles() const { return particles_; }
  const std::vector<Particle>& Glows() const { return glows_; }
  size_t InstanceCount() const;
  // The extent of the hex prisms (the island), for a camera that has nothing else to look at.
  const Bounds& GroundBounds() const { return groundBounds_; }
  const GroundMap& Ground() const { return ground_; }

 private:
  struct Caster {
    glm::vec3 centre;
    glm::vec3 extent;  // world size of the visual's box
  };

  // Blobs whose centres share a square cell this wide (world units) become one.
  static constexpr float kBlobCell = 0.5f;
  // The darkest a merged blob gets: about what the middle of a few overlapping blobs showed.
  static constexpr float kMergedBlobAlpha = 0.7f;

  static size_t Index(engine::Visual::Shape shape) { return static_cast<size_t>(shape); }
  void Visit(const engine::SceneObject& object, const glm::mat4& parent);
  void AddVisual(const engine::Visual& visual, const glm::mat4& world);
  void AddParticles(const engine::ParticleSystem& system);
  void MakeBlobs();
  void MergeBlobs();

  std::array<std::vector<Instance>, ShapeMeshes::kShapeCount> opaque_;
  std::array<std::vector<Instance>, ShapeMeshes::kShapeCount> clear_;
  std::vector<Caster> casters_;
  std::vector<Blob> blobs_;
  std::vector<Blob> merged_;
  std::vector<std::pair<uint64_t, uint32_t>> blobOrder_;  // cell of each blob, and its index
  std::vector<Particle> particles_;
  std::vector<Particle> glows_;
  GroundMap ground_;
  Bounds groundBounds_;
};

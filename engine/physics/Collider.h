#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

// A sphere or box volume on a scene object. Two overlapping colliders of which at least one is
// a trigger make a contact: both objects' components get OnTriggerEnter when it begins and
// OnTriggerExit when it ends, computed at each physics step. A disabled collider, or one on an
// inactive object, takes part in nothing: its contacts are dropped without OnTriggerExit and
// start again (with OnTriggerEnter) once it is back.
class Collider : public Component {
 public:
  enum class Shape { Sphere, Box };

  static Collider& AddSphere(SceneObject& object, float radius, bool isTrigger,
                             const glm::vec3& center = {0, 0, 0});
  static Collider& AddBox(SceneObject& object, const glm::vec3& size, bool isTrigger,
                          const glm::vec3& center = {0, 0, 0});

  Shape GetShape() const { return shape_; }
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger) { isTrigger_ = trigger; }
  float Radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    boundsKept_ = false;
  }
  const glm::vec3& Size() const { return size_; }
  void SetSize(const glm::vec3& size) {
    size_ = size;
    boundsKept_ = false;
  }
  const glm::vec3& Center() const { return center_; }
  void SetCenter(const glm::vec3& center) {
    center_ = center;
    boundsKept_ = false;
  }
  bool Participates() const;

  // The world-space centre of the volume.
  glm::vec3 WorldCenter() const;
  // Radius of a sphere in world space (largest scale axis).
  float WorldRadius() const;
  // Half extents of a box in world space (axes of the object's rotation).
  glm::vec3 WorldHalfExtents() const;

 protected:
  void Awake() override;
  // The physics step walks only the colliders that take part: one joins its world's list when it
  // is enabled and leaves it when it is disabled.
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;

  Shape shape_ = Shape::Sphere;
  bool isTrigger_ = false;
  float radius_ = 0.5f;
  glm::vec3 size_{1, 1, 1};
  glm::vec3 center_{0, 0, 0};
  // World bounds the physics step keeps while neither the volume nor its object moves: the
  // island's static tiles are measured once.
  glm::vec3 boundsMin_{0, 0, 0};
  glm::vec3 boundsMax_{0, 0, 0};
  uint32_t boundsEpoch_ = 0;
  bool boundsKept_ = false;
};

}  // namespace engine

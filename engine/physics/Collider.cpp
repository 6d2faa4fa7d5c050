/*
 * Describes a trigger volume and ties its life to the scene's PhysicsWorld. Awake and OnDestroy
 * keep that world's count of known colliders, while OnEnable and OnDisable put the collider in and
 * out of the list it sweeps. The World functions turn local shape values into world space on each
 * call.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Collider& Collider::AddSphere(SceneObject& object, float radius, bool isTrigger,
                              const glm::vec3& center) {
  Collider& c = object.AddComponent<Collider>();
  c.shape_ = Shape::Sphere;
  c.radius_ = radius;
  c.isTrigger_ = isTrigger;
  c.center_ = center;
  return c;
}

Collider& Collider::AddBox(SceneObject& object, const glm::vec3& size, bool isTrigger,
                           const glm::vec3& center) {
  Collider& c = object.AddComponent<Collider>();
  c.shape_ = Shape::Box;
  c.size_ = size;
  c.isTrigger_ = isTrigger;
  c.center_ = center;
  return c;
}

void Collider::Awake() {
  GetScene().Service<PhysicsWorld>().Add(this);
}

void Collider::OnEnable() {
  GetScene().Service<PhysicsWorld>().Join(this);
}

void Collider::OnDisable() {
  GetScene().Service<PhysicsWorld>().Leave(this);
}

void Collider::OnDestroy() {
  GetScene().Service<PhysicsWorld>().Remove(this);
}

bool Collider::Participates() const {
  return IsActiveAndEnabled();
}

glm::vec3 Collider::WorldCenter() const {
  return Owner().TransformPoint(center_);
}

float Collider::WorldRadius() const {
  // A sphere stays a sphere under uneven scale: radius 0.5 at scale (1, -3, 2) becomes 1.5, the
  // sign being dropped.
  const glm::vec3 s = glm::abs(Owner().LossyScale());
  return radius_ * std::max({s.x, s.y, s.z});
}

glm::vec3 Collider::WorldHalfExtents() const {
  // A mirrored (negative) scale must not give negative extents, which would break the clamp in
  // SphereBox.
  return glm::abs(Owner().LossyScale() * size_) * 0.5f;
}

}  // namespace engine

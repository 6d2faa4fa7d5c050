#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/FrameSystem.h"

namespace engine {

class Collider;
class Component;
class Scene;

// Trigger contacts between the scene's colliders. Step() finds the overlapping pairs (sweep and
// prune on x, then an exact sphere/box test), compares them with the last step's pairs and sends
// enter and exit. All buffers are kept between steps, so a warm step does not allocate.
// A per-scene service (scene.Service<PhysicsWorld>()), stepped in every physics step.
class PhysicsWorld : public FrameSystem {
 public:
  // Contacts per collider the lists keep room for.
  static constexpr size_t kPairsPerCollider = 4;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void StepFrame(const Time& time) override;
  // A collider made (Awake) and gone (OnDestroy).
  void Add(Collider* collider);
  void Remove(Collider* collider);
  // A collider that starts or stops taking part (enabled on an active object, or not).
  void Join(Collider* collider);
  void Leave(Collider* collider);
  size_t TakingPart() const { return colliders_.size(); }
  void Step();
  size_t ContactCount() const { return previous_.size(); }
  bool Touching(const Collider& a, const Collider& b) const;

  static bool Overlap(const Collider& a, const Collider& b);
  static void SendEnter(Component& component, Collider& other);
  static void SendExit(Component& component, Collider& other);

 private:
  struct Entry {
    Collider* collider;
    uint64_t id;
    float minX, maxX;
    glm::vec3 min, max;
  };
  struct Pair {
    uint64_t a, b;
    Collider* ca;
    Collider* cb;
    bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
  };

  static void Measure(Collider& collider);
  void Gather();
  void KeepSortedOrder();
  void FindPairs();
  void Dispatch();
  static bool Alive(const Pair& pair);

  Scene& scene_;
  size_t known_ = 0;                  // colliders made and not gone
  std::vector<Collider*> colliders_;  // those taking part, in the last step's sorted order
  std::vector<Collider*> ordered_;
  std::vector<Entry> entries_;
  std::vector<Pair> pairs_;
  std::vector<Pair> previous_;
};

}  // namespace engine

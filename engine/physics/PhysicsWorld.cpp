/*
 * Finds overlapping collider pairs and reports the changes since the last step. Step runs Gather,
 * which refreshes bounds and sorts by lowest x, then FindPairs, which sweeps that order, then
 * Dispatch, which compares pairs_ with previous_. Callbacks run only in Dispatch, after the loops
 * over colliders_ are done, so a handler that enables or disables a collider does not disturb
 * them. Pairs carry ids beside their pointers so that a collider's life can be checked before it
 * is dereferenced.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

struct Box {
  glm::vec3 center;
  glm::mat3 axes;  // columns: the box's local x, y, z in world space
  glm::vec3 half;
};

Box WorldBox(const Collider& c) {
  return {c.WorldCenter(), glm::mat3_cast(c.Owner().Rotation()), c.WorldHalfExtents()};
}

bool SphereBox(const glm::vec3& center, float radius, const Box& box) {
  // Transposing a rotation inverts it, which brings the centre into the box's own axes. For half
  // extents of 1 and a centre at (1.5, 0, 0), the closest point is (1, 0, 0), so a radius of 0.5
  // just touches and counts. A centre inside the box gives distance zero.
  const glm::vec3 local = glm::transpose(box.axes) * (center - box.center);
  const glm::vec3 closest = glm::clamp(local, -box.half, box.half);
  const glm::vec3 d = local - closest;
  return glm::dot(d, d) <= radius * radius;
}

// Half the length of the box's shadow on the axis, scaled by the axis's own length.
float Project(const Box& box, const glm::vec3& axis) {
  return box.half.x * std::fabs(glm::dot(box.axes[0], axis)) +
         box.half.y * std::fabs(glm::dot(box.axes[1], axis)) +
         box.half.z * std::fabs(glm::dot(box.axes[2], axis));
}

bool BoxBox(const Box& a, const Box& b) {
  // Separating axis test over the 15 candidate axes.
  const glm::vec3 t = b.center - a.center;
  auto separated = [&](const glm::vec3& axis) {
    // Parallel edges give a cross product near zero, which separates nothing; the face axes cover
    // that case. Other axes need no normalising, because both sides of the comparison scale with
    // their length.
    if (glm::dot(axis, axis) < 1e-10f) {
      return false;
    }
    return std::fabs(glm::dot(t, axis)) > Project(a, axis) + Project(b, axis);
  };
  for (int i = 0; i < 3; ++i) {
    if (separated(a.axes[i]) || separated(b.axes[i])) {
      return false;
    }
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (separated(glm::cross(a.axes[i], b.axes[j]))) {
        return false;
      }
    }
  }
  return true;
}

// Generation in the high 32 bits, slot in the low 32: generation 2, slot 5 gives
// 0x0000000200000005. Alive takes it apart the same way.
uint64_t IdOf(const Collider& c) {
  return (static_cast<uint64_t>(c.Generation()) << 32) | c.Slot();
}

void Notify(Collider& self, Collider& other, bool enter) {
  SceneObject& owner = self.Owner();
  for (size_t i = 0; i < owner.ComponentCount(); ++i) {
    Component& component = owner.ComponentAt(i);
    if (!component.IsActiveAndEnabled()) {
      continue;
    }
    if (enter) {
      PhysicsWorld::SendEnter(component, other);
    } else {
      PhysicsWorld::SendExit(component, other);
    }
  }
}

}  // namespace

void PhysicsWorld::SendEnter(Component& component, Collider& other) {
  component.OnTriggerEnter(other);
}
void PhysicsWorld::SendExit(Component& component, Collider& other) {
  component.OnTriggerExit(other);
}

PhysicsWorld::PhysicsWorld(Scene& scene)
    : FrameSystem(FramePlaces::kTriggerContacts), scene_(scene) {
  scene_.AddSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
  scene_.RemoveSystem(*this);
}

void PhysicsWorld::StepFrame(const Time& /*time*/) {
  Step();
}

void PhysicsWorld::Add(Collider* /*collider*/) {
  ++known_;
  // Room for a few contacts per collider and for every collider in the step's lists, made as
  // colliders come: a crowd walking into a trigger, or a pool coming out, grows nothing in the
  // middle of play.
  const size_t room = known_ * kPairsPerCollider;
  // Doubling spares most calls from reallocating: if the first collider reserves exactly 8 pairs,
  // the second fits and the third, needing 12, reserves 24.
  if (pairs_.capacity() < room) {
    pairs_.reserve(room * 2);
    previous_.reserve(room * 2);
  }
  if (colliders_.capacity() < known_) {
    colliders_.reserve(known_ * 2);
    ordered_.reserve(known_ * 2);
    entries_.reserve(known_ * 2);
  }
}

void PhysicsWorld::Remove(Collider* collider) {
  Leave(collider);
  // Stops at zero, as an unsigned count would wrap round.
  known_ -= std::min<size_t>(known_, 1);
}

void PhysicsWorld::Join(Collider* collider) {
  if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end()) {
    colliders_.push_back(collider);
  }
}

void PhysicsWorld::Leave(Collider* collider) {
  // Keeps the order of the rest, so the next sort still starts nearly sorted. A collider that is
  // not listed is ignored, which lets Remove follow OnDisable.
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), collider), colliders_.end());
}

bool PhysicsWorld::Overlap(const Collider& a, const Collider& b) {
  const bool aSphere = a.GetShape() == Collider::Shape::Sphere;
  const bool bSphere = b.GetShape() == Collider::Shape::Sphere;
  if (aSphere && bSphere) {
    const glm::vec3 d = a.WorldCenter() - b.WorldCenter();
    const float r = a.WorldRadius() + b.WorldRadius();
    return glm::dot(d, d) <= r * r;
  }
  if (aSphere) {
    return SphereBox(a.WorldCenter(), a.WorldRadius(), WorldBox(b));
  }
  if (bSphere) {
    return SphereBox(b.WorldCenter(), b.WorldRadius(), WorldBox(a));
  }
  return BoxBox(WorldBox(a), WorldBox(b));
}

void PhysicsWorld::Measure(Collider& c) {
  glm::vec3 extent;
  if (c.GetShape() == Collider::Shape::Sphere) {
    extent = glm::vec3(c.WorldRadius());
  } else {
    const Box box = WorldBox(c);
    // The world-aligned reach of a turned box: half extents of 1 turned 45 degrees about y reach
    // about 1.41 on x and z, and 1 on y.
    extent = glm::abs(box.axes[0]) * box.half.x + glm::abs(box.axes[1]) * box.half.y +
             glm::abs(box.axes[2]) * box.half.z;
  }
  const glm::vec3 center = c.WorldCenter();
  c.boundsMin_ = center - extent;
  c.boundsMax_ = center + extent;
  c.boundsEpoch_ = c.Owner().TransformEpoch();
  c.boundsKept_ = true;
}

void PhysicsWorld::Gather() {
  entries_.clear();
  for (Collider* c : colliders_) {
    if (!c->boundsKept_ || c->boundsEpoch_ != c->Owner().TransformEpoch()) {
      Measure(*c);
    }
    entries_.push_back(
        {c, IdOf(*c), c->boundsMin_.x, c->boundsMax_.x, c->boundsMin_, c->boundsMax_});
  }
  // Insertion sort: colliders are kept in the last step's order below, so this is nearly
  // sorted and costs one pass when little moved.
  for (size_t i = 1; i < entries_.size(); ++i) {
    for (size_t j = i; j > 0 && entries_[j].minX < entries_[j - 1].minX; --j) {
      std::swap(entries_[j], entries_[j - 1]);
    }
  }
  KeepSortedOrder();
}

void PhysicsWorld::KeepSortedOrder() {
  ordered_.clear();
  for (const Entry& e : entries_) {
    ordered_.push_back(e.collider);
  }
  // Swapping hands the old storage to ordered_ for the next step, so neither list has to allocate
  // again.
  colliders_.swap(ordered_);
}

void PhysicsWorld::FindPairs() {
  pairs_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& a = entries_[i];
    // Entries are sorted by minX, so the first one starting beyond a.maxX ends the search. If a
    // spans 0 to 2, one starting at 2 is tested and one at 2.5 stops the loop.
    for (size_t j = i + 1; j < entries_.size() && entries_[j].minX <= a.maxX; ++j) {
      const Entry& b = entries_[j];
      if (!a.collider->IsTrigger() && !b.collider->IsTrigger()) {
        continue;
      }
      // The bounds first: they part most pairs, without walking up the hierarchy.
      if (a.min.y > b.max.y || b.min.y > a.max.y || a.min.z > b.max.z || b.min.z > a.max.z) {
        continue;
      }
      if (a.collider->Owner().IsChildOf(b.collider->Owner()) ||
          &a.collider->Owner() == &b.collider->Owner() ||
          b.collider->Owner().IsChildOf(a.collider->Owner())) {
        continue;  // an object does not touch itself
      }
      if (!Overlap(*a.collider, *b.collider)) {
        continue;
      }
      // The lower id goes first, so a contact has the same key in each step, whichever collider
      // the sweep met first.
      if (a.id < b.id) {
        pairs_.push_back({a.id, b.id, a.collider, b.collider});
      } else {
        pairs_.push_back({b.id, a.id, b.collider, a.collider});
      }
    }
  }
  std::sort(pairs_.begin(), pairs_.end());
}

bool PhysicsWorld::Alive(const Pair& pair) {
  auto alive = [](uint64_t id) {
    return Object::LiveGeneration(static_cast<uint32_t>(id)) == static_cast<uint32_t>(id >> 32);
  };
  // The id checks must come first: they decide whether ca and cb may be dereferenced at all.
  return alive(pair.a) && alive(pair.b) && pair.ca->Participates() && pair.cb->Participates();
}

void PhysicsWorld::Dispatch() {
  // Both lists are sorted: walk them together. Exits first, then enters, each in pair order.
  size_t i = 0;
  size_t j = 0;
  while (i < previous_.size()) {
    const Pair& old = previous_[i];
    while (j < pairs_.size() && pairs_[j] < old) {
      ++j;
    }
    // If the last step had AB and BC and this one has BC and CD, AB gets an exit here, BC stays
    // silent and CD gets its enter in the second walk.
    const bool still = j < pairs_.size() && pairs_[j] == old;
    if (!still && Alive(old)) {
      Notify(*old.ca, *old.cb, false);
      Notify(*old.cb, *old.ca, false);
    }
    ++i;
  }
  i = 0;
  j = 0;
  while (j < pairs_.size()) {
    const Pair& now = pairs_[j];
    while (i < previous_.size() && previous_[i] < now) {
      ++i;
    }
    const bool had = i < previous_.size() && previous_[i] == now;
    if (!had && Alive(now)) {
      Notify(*now.ca, *now.cb, true);
      // The first side's handlers may have disabled or destroyed either collider, so the pair is
      // checked again.
      if (Alive(now)) {
        Notify(*now.cb, *now.ca, true);
      }
    }
    ++j;
  }
}

void PhysicsWorld::Step() {
  Gather();
  FindPairs();
  Dispatch();
  // Until this swap, Touching and ContactCount still answer from the step before, even when called
  // inside a trigger callback.
  previous_.swap(pairs_);
}

bool PhysicsWorld::Touching(const Collider& a, const Collider& b) const {
  const uint64_t ia = IdOf(a);
  const uint64_t ib = IdOf(b);
  // Comparison uses the ids alone, so the pointers can stay null. Two colliders that are both not
  // triggers are never paired, so they do not count as touching.
  const Pair key{std::min(ia, ib), std::max(ia, ib), nullptr, nullptr};
  return std::binary_search(previous_.begin(), previous_.end(), key);
}

}  // namespace engine

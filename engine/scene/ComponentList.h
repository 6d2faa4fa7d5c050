#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The components the scene calls for one purpose (all of them, or those with a FixedUpdate,
// Update or LateUpdate of their own), in the order they were added. Removal leaves a gap that a
// later Compact closes, so a walk by index stays valid while components come and go; each
// component keeps its place in every list it is on. Beside each entry the list keeps whether the
// component is callable now (started, active and enabled), so a walk passes over pooled and
// inactive components without touching them.
class ComponentList {
 public:
  // Which of a component's places this list uses.
  enum Id : uint8_t { kAll, kFixedUpdate, kUpdate, kLateUpdate, kCount };
  static constexpr uint32_t kAbsent = UINT32_MAX;

  explicit ComponentList(Id id) : id_(id) {}

  Id ListId() const { return id_; }
  void Add(Component* component);
  void Remove(Component* component);
  // Marks whether the component (when it is on this list) is callable now.
  void SetCallable(const Component& component, bool callable);
  size_t Size() const { return items_.size(); }
  size_t Live() const { return items_.size() - gaps_; }
  Component* At(size_t index) const { return items_[index]; }
  // The entry at `index` is a component that is callable now.
  bool Callable(size_t index) const { return callable_[index] != 0; }
  // The places of the callable entries, in order, as they stood when it was last asked for: a
  // walk goes over these while nothing changes (Changed()), and from where it is by Callable()
  // once something does.
  const std::vector<uint32_t>& CallableIndex();
  bool Changed() const { return changed_; }
  void Reserve(size_t count) {
    items_.reserve(count);
    callable_.reserve(count);
    index_.reserve(count);
  }
  // Closes the gaps when they are many; only between walks.
  void CompactIfSparse();

 private:
  Id id_;
  std::vector<Component*> items_;
  std::vector<uint8_t> callable_;  // one per entry; 0 for a gap
  std::vector<uint32_t> index_;    // see CallableIndex
  bool changed_ = true;            // an entry came, went or changed since index_ was made
  size_t gaps_ = 0;
};

}  // namespace engine

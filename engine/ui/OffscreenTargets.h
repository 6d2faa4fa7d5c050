#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

class OffscreenTarget;
class Scene;

// The scene's shown off-screen targets, in the order they were shown (a per-scene service:
// scene.Service<OffscreenTargets>()). Targets add and remove themselves as they are enabled and
// disabled, so a reader never meets a target that is gone. Room for kStartCapacity targets is
// made at once; showing and hiding within it allocates nothing.
class OffscreenTargets {
 public:
  static constexpr std::size_t kStartCapacity = 32;

  explicit OffscreenTargets(Scene& scene);

  void Add(OffscreenTarget& target);
  void Remove(OffscreenTarget& target);
  std::span<OffscreenTarget* const> All() const { return targets_; }

 private:
  std::vector<OffscreenTarget*> targets_;
};

}  // namespace engine

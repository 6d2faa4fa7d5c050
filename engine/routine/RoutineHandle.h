#pragma once

#include <cstdint>

namespace engine {

// Names one run of a timed routine. Empty when default-made; stale once the run has ended.
struct RoutineHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;

  bool Empty() const { return generation == 0; }
  void Forget() { *this = {}; }
  bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine

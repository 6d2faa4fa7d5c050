#pragma once

#include <cstddef>

namespace engine {

// Storage for the frames of timed routines. A routine's frame is taken from a free list of its
// size class and given back there when the routine ends, so routines started every few seconds
// (attacks, waits of pooled objects) allocate nothing once the lists are warm. Frames larger
// than kLargestPooled bytes come from the heap as usual. The lists belong to the thread that
// frees the frame; blocks are returned to the system when that thread ends.
class RoutineFramePool {
 public:
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kLargestPooled = 4096;

  static void* Allocate(std::size_t size);
  static void Release(void* frame, std::size_t size) noexcept;
  // Frames of this thread's lists now waiting for reuse (tests).
  static std::size_t FreeCount();
};

}  // namespace engine

#pragma once

#include <concepts>
#include <cstdint>

namespace engine {

// The process-wide table behind checked references: every live object holds a slot, and the
// slot's generation moves on when the object goes. Whoever kept (slot, generation) can tell
// later whether that object is still there without touching it.
//
// Generations count in 64 bits: the free list hands the same slot out again first, so one slot
// can see billions of objects in a long session, and a generation that wrapped would make a
// dead reference read as alive again.
class LiveSlots {
 public:
  struct Ticket {
    uint32_t slot;
    uint64_t generation;
  };

  static Ticket Acquire();
  static void Release(uint32_t slot);
  static uint64_t Generation(uint32_t slot);
  static bool Alive(uint32_t slot, uint64_t generation) { return Generation(slot) == generation; }
};

// A type whose instances hold a live slot (scene objects and components).
template <typename T>
concept HoldsLiveSlot = requires(const T& t) {
  { t.Slot() } -> std::same_as<uint32_t>;
  { t.Generation() } -> std::same_as<uint64_t>;
};

}  // namespace engine

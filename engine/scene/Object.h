#pragma once

#include <cstdint>

#include "engine/core/LiveSlots.h"

namespace engine {

// Base of everything a checked reference (Ref) can point at: scene objects and components.
// Each live object holds a slot in the process-wide LiveSlots table; the slot's generation moves
// on when the object goes, so every Ref to it reads as gone from then on and never dangles.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t Slot() const { return slot_; }
  uint64_t Generation() const { return generation_; }
  // The generation of a slot now; a Ref compares it with the one it was made with.
  static uint64_t LiveGeneration(uint32_t slot) { return LiveSlots::Generation(slot); }
  // Stops the program with `what` on stderr: a dereference that would have read null.
  [[noreturn]] static void FailNullDereference(const char* what);

 private:
  uint32_t slot_;
  uint64_t generation_;
};

}  // namespace engine

/*
 * Ties an object's lifetime to a LiveSlots ticket, acquired on construction and released on
 * destruction, and aborts on null dereferences.
 */
#include "engine/scene/Object.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

Object::Object() {
  const LiveSlots::Ticket ticket = LiveSlots::Acquire();
  slot_ = ticket.slot;
  generation_ = ticket.generation;
}

Object::~Object() {
  LiveSlots::Release(slot_);
}

void Object::FailNullDereference(const char* what) {
  std::fprintf(stderr, "fatal: dereferenced %s\n", what);
  std::abort();
}

}  // namespace engine

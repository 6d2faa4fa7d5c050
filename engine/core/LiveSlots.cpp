/*
 * Hands out slots with a generation number and takes them back for reuse, last returned first.
 * Both tables are unguarded statics, so calls must not overlap across threads.
 */
#include "engine/core/LiveSlots.h"

#include <vector>

namespace engine {
namespace {

// Never freed: objects may outlive every other static at exit.
std::vector<uint64_t>& Generations() {
  static auto* generations = new std::vector<uint64_t>();
  return *generations;
}

std::vector<uint32_t>& FreeSlots() {
  static auto* free = new std::vector<uint32_t>();
  return *free;
}

}  // namespace

LiveSlots::Ticket LiveSlots::Acquire() {
  auto& generations = Generations();
  auto& free = FreeSlots();
  uint32_t slot;
  if (free.empty()) {
    slot = static_cast<uint32_t>(generations.size());
    // Starting at 1 leaves 0 free to mean an untracked object, as Channel uses it.
    generations.push_back(1);
  } else {
    slot = free.back();
    free.pop_back();
  }
  return {slot, generations[slot]};
}

void LiveSlots::Release(uint32_t slot) {
  // Moving on at release makes old tickets stale at once, even before the slot is reused.
  ++Generations()[slot];
  FreeSlots().push_back(slot);
}

uint64_t LiveSlots::Generation(uint32_t slot) {
  return Generations()[slot];
}

}  // namespace engine

/*
 * Keeps pointers to the enabled targets without owning them. Adding a listed target again changes
 * nothing, nor does removing one that is not listed; both search the whole list.
 */
#include "engine/ui/OffscreenTargets.h"

#include <algorithm>

namespace engine {

OffscreenTargets::OffscreenTargets(Scene& /*scene*/) {
  targets_.reserve(kStartCapacity);
}

void OffscreenTargets::Add(OffscreenTarget& target) {
  if (std::find(targets_.begin(), targets_.end(), &target) == targets_.end()) {
    targets_.push_back(&target);
  }
}

void OffscreenTargets::Remove(OffscreenTarget& target) {
  const auto it = std::find(targets_.begin(), targets_.end(), &target);
  if (it != targets_.end()) {
    targets_.erase(it);  // keeps the order of the others
  }
}

}  // namespace engine

/*
 * Keeps components in the order added, with a parallel array of callable flags and a cached list
 * of callable positions. Each component stores its own position, so Remove and SetCallable find
 * its entry without a search. Edits only raise changed_; CallableIndex rebuilds the cache when
 * next asked.
 */
#include "engine/scene/ComponentList.h"

#include <algorithm>

#include "engine/scene/Component.h"

namespace engine {

void ComponentList::Add(Component* component) {
  component->listIndex_[id_] = static_cast<uint32_t>(items_.size());
  items_.push_back(component);
  callable_.push_back(component->started_ && component->live_ ? 1 : 0);
  changed_ = true;
}

void ComponentList::Remove(Component* component) {
  uint32_t& index = component->listIndex_[id_];
  if (index == kAbsent) {
    return;
  }
  // index refers to the component's own field, so both entries are cleared before it becomes
  // kAbsent.
  items_[index] = nullptr;
  callable_[index] = 0;
  index = kAbsent;
  changed_ = true;
  ++gaps_;
}

void ComponentList::CompactIfSparse() {
  // With 65 gaps, a list of 259 entries is compacted and one of 260 is not.
  if (gaps_ <= 64 || gaps_ * 4 <= items_.size()) {
    return;
  }
  items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
  callable_.resize(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) {
    Component& c = *items_[i];
    c.listIndex_[id_] = static_cast<uint32_t>(i);
    callable_[i] = c.started_ && c.live_ ? 1 : 0;
  }
  gaps_ = 0;
  changed_ = true;
}

void ComponentList::SetCallable(const Component& component, bool callable) {
  const uint32_t index = component.listIndex_[id_];
  if (index != kAbsent && (callable_[index] != 0) != callable) {
    callable_[index] = callable ? 1 : 0;
    changed_ = true;
  }
}

const std::vector<uint32_t>& ComponentList::CallableIndex() {
  if (changed_) {
    index_.clear();
    for (size_t i = 0; i < callable_.size(); ++i) {
      if (callable_[i] != 0) {
        index_.push_back(static_cast<uint32_t>(i));
      }
    }
    changed_ = false;
  }
  return index_;
}

}  // namespace engine

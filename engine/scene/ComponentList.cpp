/*
 * Each component stores its own index, so Remove blanks its place without a search and no other
 * entry moves.
 */
#include "engine/scene/ComponentList.h"

#include <algorithm>

#include "engine/scene/Component.h"

namespace engine {

void ComponentList::Add(Component* component) {
  component->listIndex_[id_] = static_cast<uint32_t>(items_.size());
  items_.push_back(component);
}

void ComponentList::Remove(Component* component) {
  uint32_t& index = component->listIndex_[id_];
  if (index == kAbsent) {
    return;
  }
  items_[index] = nullptr;
  index = kAbsent;
  ++gaps_;
}

void ComponentList::CompactIfSparse() {
  // With 65 gaps, a list of 200 places is compacted but one of 260 is not.
  if (gaps_ <= 64 || gaps_ * 4 <= items_.size()) {
    return;
  }
  items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
  for (size_t i = 0; i < items_.size(); ++i) {
    items_[i]->listIndex_[id_] = static_cast<uint32_t>(i);
  }
  gaps_ = 0;
}

}  // namespace engine

#include "engine/tween/TweenSequence.h"

namespace engine {

void TweenSequence::Clear() {
  const uint32_t keep = generation;
  std::vector<Item> keptItems = std::move(items);
  keptItems.clear();  // destroys the callbacks, keeps the storage
  *this = TweenSequence{};
  generation = keep;
  items = std::move(keptItems);
}

}  // namespace engine

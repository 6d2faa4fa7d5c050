#include "engine/scene/Object.h"

namespace engine {

std::vector<uint32_t>& Object::Generations() {
  // Never freed: objects may outlive every other static at exit.
  static auto* generations = new std::vector<uint32_t>();
  return *generations;
}

std::vector<uint32_t>& Object::FreeSlots() {
  static auto* free = new std::vector<uint32_t>();
  return *free;
}

Object::Object() {
  auto& generations = Generations();
  auto& free = FreeSlots();
  if (free.empty()) {
    slot_ = static_cast<uint32_t>(generations.size());
    generations.push_back(1);
  } else {
    slot_ = free.back();
    free.pop_back();
  }
  generation_ = generations[slot_];
}

Object::~Object() {
  ++Generations()[slot_];
  FreeSlots().push_back(slot_);
}

}  // namespace engine

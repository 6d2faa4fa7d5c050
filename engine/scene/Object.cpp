#include "engine/scene/Object.h"

namespace engine {

Object::Object() {
  const LiveSlots::Ticket ticket = LiveSlots::Acquire();
  slot_ = ticket.slot;
  generation_ = ticket.generation;
}

Object::~Object() {
  LiveSlots::Release(slot_);
}

}  // namespace engine

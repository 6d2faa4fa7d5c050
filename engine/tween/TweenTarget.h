#pragma once

#include <cstdint>

#include "engine/scene/Object.h"

namespace engine {

// What a tween or sequence belongs to, so that "kill every tween of this target" can find them.
// A scene object or component target is checked: once it is destroyed the target reads as gone
// and its tweens stop without touching it. Any other thing can be a target by address
// (Unchecked); its owner must kill the tweens before it goes.
class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(const Object& object)  // NOLINT: implicit, so a scene object or component will do
      : key_(&object), slot_(object.Slot()), generation_(object.Generation()), checked_(true) {}
  TweenTarget(const Object* object) {  // NOLINT
    if (object != nullptr) {
      *this = TweenTarget(*object);
    }
  }

  static TweenTarget Unchecked(const void* key) {
    TweenTarget target;
    target.key_ = key;
    return target;
  }

  bool IsSet() const { return key_ != nullptr; }
  const void* Key() const { return key_; }
  // False once a checked target has been destroyed; an unchecked or empty target is always alive.
  bool Alive() const { return !checked_ || Object::LiveGeneration(slot_) == generation_; }
  bool Matches(const TweenTarget& other) const {
    return key_ == other.key_ && key_ != nullptr &&
           (!checked_ || !other.checked_ || generation_ == other.generation_);
  }

 private:
  const void* key_ = nullptr;
  uint32_t slot_ = 0;
  uint64_t generation_ = 0;
  bool checked_ = false;
};

}  // namespace engine

#pragma once

#include <cstdint>

#include "engine/scene/Object.h"

namespace engine {

// A checked reference to a scene object or component. Once the target is destroyed the Ref reads
// as null; it never dangles. Cheap to copy and to test (one table look-up).
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <typename U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  void Reset(T* target = nullptr) {
    target_ = target;
    if (target != nullptr) {
      const Object* object = target;
      slot_ = object->Slot();
      generation_ = object->Generation();
    }
  }

  T* Get() const {
    return target_ != nullptr && Object::LiveGeneration(slot_) == generation_ ? target_ : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* target_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine

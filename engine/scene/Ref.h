#pragma once

#include <concepts>
#include <cstdint>

#include "engine/scene/Object.h"

namespace engine {

// A checked reference to a scene object or component. Once the target is destroyed the Ref reads
// as null; it never dangles. Cheap to copy and to test (one table look-up). A Ref converts to a
// Ref of a base class only; a downcast is RefCast<T>, which reads null when the target is not a T.
// Dereferencing a Ref that reads null is a fault: the program stops there with one line on
// stderr (in every build: the alternative is reading through a null pointer).
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <typename U>
  requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
      : Ref(static_cast<T*>(other.Get())) {}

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
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* Checked() const {
    T* target = Get();
    if (target == nullptr) [[unlikely]] {
      Object::FailNullDereference("a Ref whose target is gone or was never set");
    }
    return target;
  }

  T* target_ = nullptr;
  uint32_t slot_ = 0;
  uint64_t generation_ = 0;
};

// The target of `ref` as a T when it is one; null otherwise (also when the target is gone).
template <typename T, typename U>
Ref<T> RefCast(const Ref<U>& ref) {
  return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace engine

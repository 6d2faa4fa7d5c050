/*
 * Builds a callable by placement new in a member buffer and reaches it through a static table of
 * functions made for its type. A null ops_ means empty, and every path that fills, moves or
 * destroys the callable keeps ops_ in step with the buffer. Objects can be moved but not copied.
 */
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, size_t Capacity = 48>
class InlineFunction;

// A callable kept inside the object itself: no heap, ever. A callable that does not fit in
// `Capacity` bytes is a compile error rather than a hidden allocation. Tweens, sequences and
// animators keep their setters and callbacks in these so that making one allocates nothing.
template <typename R, typename... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}

  // Without this condition a non-const InlineFunction lvalue would match here better than the
  // deleted copy constructor, and would be wrapped as a callable.
  template <typename F,
            typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction>>>
  InlineFunction(F&& callable) {  // NOLINT: implicit on purpose, like std::function
    Emplace(std::forward<F>(callable));
  }

  InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  template <typename F,
            typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction>>>
  InlineFunction& operator=(F&& callable) {
    Reset();
    Emplace(std::forward<F>(callable));
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  explicit operator bool() const { return ops_ != nullptr; }
  // Must not be called while empty, as ops_ is null then. The const_cast lets a callable with
  // mutable state change it through a const wrapper.
  R operator()(Args... args) const {
    return ops_->invoke(const_cast<void*>(Storage()), std::forward<Args>(args)...);
  }

  void Reset() {
    if (ops_ != nullptr) {
      ops_->destroy(Storage());
      ops_ = nullptr;
    }
  }

 private:
  // move also destroys the source callable, so afterwards the source must not be destroyed again.
  struct Ops {
    R (*invoke)(void*, Args&&...);
    void (*move)(void* from, void* to);
    void (*destroy)(void*);
  };

  template <typename F>
  static const Ops* OpsFor() {
    // One table per callable type, living as long as the program, so a move can simply pass the
    // pointer on.
    static constexpr Ops ops{[](void* self, Args&&... args) -> R {
                               return (*static_cast<F*>(self))(std::forward<Args>(args)...);
                             },
                             [](void* from, void* to) {
                               new (to) F(std::move(*static_cast<F*>(from)));
                               static_cast<F*>(from)->~F();
                             },
                             [](void* self) { static_cast<F*>(self)->~F(); }};
    return &ops;
  }

  template <typename F>
  void Emplace(F&& callable) {
    using Fn = std::decay_t<F>;
    static_assert(sizeof(Fn) <= Capacity, "callable too large for InlineFunction: capture less");
    static_assert(alignof(Fn) <= alignof(std::max_align_t), "over-aligned callable");
    // The wrapper's own move operations are noexcept, so a throwing move would end the program.
    static_assert(std::is_nothrow_move_constructible_v<Fn>, "callable must move without throwing");
    // A null function or member pointer leaves the wrapper empty, so the bool test reports false.
    if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>) {
      if (callable == nullptr) {
        return;
      }
    }
    new (Storage()) Fn(std::forward<F>(callable));
    // Set only after construction: if the constructor throws, ops_ stays null and no unbuilt
    // callable is destroyed.
    ops_ = OpsFor<Fn>();
  }

  // This object must be empty on entry, or its present callable would be overwritten without being
  // destroyed.
  void MoveFrom(InlineFunction& other) {
    if (other.ops_ != nullptr) {
      other.ops_->move(other.Storage(), Storage());
      ops_ = other.ops_;
      other.ops_ = nullptr;
    }
  }

  void* Storage() { return static_cast<void*>(buffer_); }
  const void* Storage() const { return static_cast<const void*>(buffer_); }

  alignas(std::max_align_t) unsigned char buffer_[Capacity];
  const Ops* ops_ = nullptr;
};

}  // namespace engine

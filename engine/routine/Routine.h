#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/routine/RoutineFramePool.h"
#include "engine/routine/Wait.h"

namespace engine {

class RoutineScheduler;

// The return type of a timed routine: a C++20 coroutine that co_awaits Wait values.
//
//   Routine PeriodProcess() {
//     while (elapsed < duration) { ...; co_await Wait::NextFrame(); }
//   }
//   handle = StartRoutine(PeriodProcess());
//
// A Routine does nothing until a component starts it; it then runs to its first wait inside the
// start call and is resumed by the scene's RoutineScheduler.
class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    uint32_t slot = 0;

    // Frames come from the routine frame pool: starting a routine allocates nothing once warm.
    static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      RoutineFramePool::Release(frame, size);
    }

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct Awaiter {
      Wait wait;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<promise_type> handle) const noexcept;
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(const Wait& wait) { return Awaiter{wait}; }
  };

  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) {
      handle_.destroy();
      handle_ = {};
    }
  }

  Handle handle_;
};

}  // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A process-wide, ordered list of handlers with a fixed argument list; the game declares each one
// as a static member of the class that owns it.
//
// - Subscribe appends a handler: an object plus one of its operations. The same handler added
//   twice runs twice.
// - Unsubscribe removes the most recently added equal handler; a missing one is ignored.
// - Raise calls every handler in subscription order, inside the call, over the list as it stood
//   when the raise began: handlers added or removed during a raise count from the next raise.
//   Raising an empty channel does nothing; raises may nest.
//
// A raise copies nothing: handlers are called straight from the list. Only a change made while a
// raise is walking the list copies it (once per raise), so that walk keeps its snapshot.
template <typename... Args>
class Channel {
 public:
  using Thunk = void (*)(void*, Args...);

  struct Handler {
    void* object;
    Thunk thunk;
    bool operator==(const Handler&) const = default;
  };

  Channel() = default;
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  template <auto Method, typename T>
  void Subscribe(T* object) {
    Add({object, &Call<Method, T>});
  }

  template <auto Method, typename T>
  void Unsubscribe(T* object) {
    Remove({object, &Call<Method, T>});
  }

  // A plain function with a context pointer; identity is the pair.
  void Subscribe(void* context, Thunk thunk) { Add({context, thunk}); }
  void Unsubscribe(void* context, Thunk thunk) { Remove({context, thunk}); }

  void Raise(Args... args) {
    if (handlers_.empty()) {
      return;
    }
    const Handler* list = handlers_.data();
    const size_t count = handlers_.size();
    ++depth_;
    walked_ = true;
    for (size_t i = 0; i < count; ++i) {
      list[i].thunk(list[i].object, args...);
    }
    if (--depth_ == 0) {
      retired_.clear();
      walked_ = false;
    }
  }

  bool HasSubscribers() const { return !handlers_.empty(); }
  size_t Count() const { return handlers_.size(); }
  // Drops every handler (tests and shutdown only).
  void Clear() {
    PrepareChange();
    handlers_.clear();
  }

 private:
  template <auto Method, typename T>
  static void Call(void* object, Args... args) {
    (static_cast<T*>(object)->*Method)(args...);
  }

  void Add(const Handler& handler) {
    PrepareChange();
    handlers_.push_back(handler);
  }

  void Remove(const Handler& handler) {
    for (size_t i = handlers_.size(); i-- > 0;) {
      if (handlers_[i] == handler) {
        PrepareChange();
        handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  // While a raise walks the present buffer, a change goes to a copy; the walked buffer is kept
  // alive until the outermost raise ends.
  void PrepareChange() {
    if (depth_ == 0 || !walked_) {
      return;
    }
    std::vector<Handler> copy = handlers_;
    retired_.push_back(std::move(handlers_));
    handlers_ = std::move(copy);
    walked_ = false;
  }

  std::vector<Handler> handlers_;
  std::vector<std::vector<Handler>> retired_;
  uint32_t depth_ = 0;
  bool walked_ = false;
};

}  // namespace engine

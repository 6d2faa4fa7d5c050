#pragma once

#include <cstddef>
#include <cstdint>
#include <source_location>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/LiveSlots.h"

namespace engine {

// What every channel shares whatever its arguments: the one line written when a raise meets a
// subscriber that was destroyed without unsubscribing.
class ChannelBase {
 public:
  // Part of that line; the test program fails any test in which such a line appears.
  static constexpr std::string_view kDroppedHandlerNote = "never unsubscribed";

 protected:
  // Names the channel by its type and the place the handler was subscribed (the line that
  // reads `Owner::SomeAction.Subscribe<...>(this)`), and the subscriber by its type.
  static void ReportDropped(const std::type_info& channel, const std::type_info& subscriber,
                            const char* file, uint32_t line);
};

// Where a handler runs among a channel's handlers. Handlers of one rank run in the order they
// subscribed; a rank other than Normal is for the few places where the game relies on which
// handler runs first, so that order is declared where the handler subscribes.
enum class HandlerRank : uint8_t {
  WatchBefore,  // changes nothing and runs ahead of all: sees what the raise found (reports)
  First,        // the handler that the channel's other listeners rely on having run
  Normal,       // every other handler
  WatchAfter,   // changes nothing and runs after all: sees what the raise left
};

// A process-wide, ordered list of handlers with a fixed argument list; the game declares each one
// as a static member of the class that owns it.
//
// - Subscribe appends a handler: an object plus one of its operations, by default of rank
//   Normal; one of another rank goes after the last of its rank. The same handler added twice
//   runs twice.
// - Unsubscribe removes the equal handler that runs last (of one rank, the most recently added);
//   a missing one is ignored.
// - Raise calls every handler by rank and in subscription order, inside the call, over the list
//   as it stood when the raise began: handlers added or removed during a raise count from the
//   next raise. Raising an empty channel does nothing; raises may nest.
//
// A raise copies nothing: handlers are called straight from the list. Only a change made while a
// raise is walking the list copies it (once per raise), so that walk keeps its snapshot.
//
// Safety net: a handler whose object is a scene object or component remembers that object's
// live slot. A raise that meets one whose object has been destroyed (it forgot to unsubscribe)
// skips it, drops it and writes one error line naming the channel (its type and where it was
// subscribed to) and the subscriber's type.
template <typename... Args>
class Channel : public ChannelBase {
 public:
  using Thunk = void (*)(void*, Args...);

  struct Handler {
    void* object;
    Thunk thunk;
    // Set when the object holds a live slot:
    const std::type_info* type = nullptr;
    const char* file = nullptr;  // where it subscribed
    uint32_t line = 0;
    uint32_t slot = 0;
    uint64_t generation = 0;  // 0: the object's lifetime is not tracked
    HandlerRank rank = HandlerRank::Normal;
  };

  Channel() = default;
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  template <auto Method, typename T>
  void Subscribe(T* object, std::source_location where = std::source_location::current()) {
    Add(Make<Method>(object, where));
  }
  template <auto Method, typename T>
  void Subscribe(T* object, HandlerRank rank,
                 std::source_location where = std::source_location::current()) {
    Handler handler = Make<Method>(object, where);
    handler.rank = rank;
    Add(handler);
  }

  template <auto Method, typename T>
  void Unsubscribe(T* object) {
    Remove(Make<Method>(object, {}));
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
      const Handler& handler = list[i];
      if (handler.generation != 0 && !LiveSlots::Alive(handler.slot, handler.generation)) {
        DropDead(handler);
        continue;
      }
      handler.thunk(handler.object, args...);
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

  template <auto Method, typename T>
  static Handler Make(T* object, const std::source_location& where) {
    Handler handler{object, &Call<Method, T>};
    if constexpr (HoldsLiveSlot<T>) {
      handler.type = &typeid(T);
      handler.file = where.file_name();
      handler.line = where.line();
      handler.slot = object->Slot();
      handler.generation = object->Generation();
    }
    return handler;
  }

  static bool Same(const Handler& a, const Handler& b) {
    return a.object == b.object && a.thunk == b.thunk &&
           (a.generation == 0 || b.generation == 0 || a.generation == b.generation);
  }

  // After the last handler of its rank or an earlier one: a Normal handler is appended.
  void Add(const Handler& handler) {
    PrepareChange();
    size_t at = handlers_.size();
    while (at > 0 && handlers_[at - 1].rank > handler.rank) {
      --at;
    }
    handlers_.insert(handlers_.begin() + static_cast<std::ptrdiff_t>(at), handler);
  }

  void Remove(const Handler& handler) {
    for (size_t i = handlers_.size(); i-- > 0;) {
      if (Same(handlers_[i], handler)) {
        PrepareChange();
        handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }

  // The walked list stays as it is (it may be a snapshot); the entry leaves the live list. A
  // nested raise may have dropped it already: it is reported once.
  void DropDead(const Handler& dead) {
    const Handler copy = dead;
    for (size_t i = handlers_.size(); i-- > 0;) {
      const Handler& h = handlers_[i];
      if (h.object == copy.object && h.thunk == copy.thunk && h.slot == copy.slot &&
          h.generation == copy.generation) {
        PrepareChange();
        handlers_.erase(handlers_.begin() + static_cast<std::ptrdiff_t>(i));
        ReportDropped(typeid(Channel), *copy.type, copy.file, copy.line);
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

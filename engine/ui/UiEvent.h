#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks a widget calls when something happens to it (a click, a new value).
// Listeners run in the order they were added; a listener may add or remove listeners while the
// event runs, which counts from the next Invoke.
template <typename... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t ListenerCount() const { return listeners_.size(); }

  void Invoke(Args... args) const {
    if (listeners_.empty()) {
      return;
    }
    const std::vector<Listener> snapshot = listeners_;  // clicks are rare; a copy keeps it simple
    for (const Listener& listener : snapshot) {
      if (listener) {
        listener(args...);
      }
    }
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine

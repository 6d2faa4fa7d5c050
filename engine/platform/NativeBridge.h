#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The app's Java side (on Android: the current activity and the SDKs behind it). Calls go out by
// method name with string and integer arguments; the Java side answers with named messages to
// named scene objects, which are collected here and handed to the game on the main thread.
class NativeBridge {
 public:
  // A string goes to Java as a java.lang.String, an integer as a Java int.
  using Argument = std::variant<std::string_view, int32_t>;

  // One message from the Java side: the operation `method` of the scene object `target`, with
  // one text argument (empty for messages that carry none).
  struct Message {
    std::string target;
    std::string method;
    std::string argument;
  };

  virtual ~NativeBridge() = default;

  // Calls the void method `method` of the Java side with `arguments`, in order. False when it
  // could not be called (no Java side, no such method, the call threw); the reason is logged.
  virtual bool Call(std::string_view method, std::span<const Argument> arguments) = 0;

  // Moves every message received since the last call to the end of `out`, in arrival order.
  // Main thread only.
  virtual void TakeMessages(std::vector<Message>& out) = 0;
};

}  // namespace engine

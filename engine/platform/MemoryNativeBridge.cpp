/*
 * Writes outgoing calls down as text and queues incoming messages until they are taken; the two
 * lists are independent, so a call gets no answer unless Send queues one.
 */
#include "engine/platform/MemoryNativeBridge.h"

#include <utility>

namespace engine {

bool MemoryNativeBridge::Call(std::string_view method, std::span<const Argument> arguments) {
  std::string call(method);
  call += '(';
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) {
      call += ',';
    }
    if (const auto* number = std::get_if<int32_t>(&arguments[i])) {
      call += std::to_string(*number);
    } else {
      // An Argument holds one of two types, so what is not an integer is a string_view.
      call += std::get<std::string_view>(arguments[i]);
    }
  }
  calls_.push_back(call + ')');
  return true;
}

void MemoryNativeBridge::TakeMessages(std::vector<Message>& out) {
  for (Message& message : messages_) {
    out.push_back(std::move(message));
  }
  // The moved-from messages must go, or the next take would hand them out again.
  messages_.clear();
}

void MemoryNativeBridge::Send(std::string target, std::string method, std::string argument) {
  messages_.push_back({std::move(target), std::move(method), std::move(argument)});
}

std::vector<std::string> MemoryNativeBridge::TakeCalls() {
  return std::exchange(calls_, {});
}

}  // namespace engine

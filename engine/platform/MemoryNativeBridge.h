#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/NativeBridge.h"

namespace engine {

// A Java side in memory: keeps every call as text ("showBanner(3)", "initBanner(id,open,0,-1)")
// and hands out the messages put into it, as a platform without Java would never do.
class MemoryNativeBridge : public NativeBridge {
 public:
  bool Call(std::string_view method, std::span<const Argument> arguments) override;
  void TakeMessages(std::vector<Message>& out) override;

  // Queues a message as the Java side would send it.
  void Send(std::string target, std::string method, std::string argument);

  const std::vector<std::string>& Calls() const { return calls_; }
  // The calls so far, which are then forgotten.
  std::vector<std::string> TakeCalls();

 private:
  std::vector<std::string> calls_;
  std::vector<Message> messages_;
};

}  // namespace engine

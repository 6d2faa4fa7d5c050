/*
 * Turns a dropped channel handler into one readable error line. Channel::DropDead calls
 * ReportDropped after it has taken the entry off the live list, with the types and subscription
 * place kept in the handler.
 */
#include "engine/core/Channel.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string Demangled(const std::type_info& type) {
  int status = 0;
  // The demangler returns a malloc'd buffer, so it is released with std::free; if it fails, the
  // raw type name is used.
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// The file without its folders: one class per file, so the file names the class.
std::string_view FileName(const char* path) {
  const std::string_view full(path);
  const size_t slash = full.find_last_of('/');
  // "engine/core/Log.cpp" gives "Log.cpp"; a path without a slash stays whole.
  return slash == std::string_view::npos ? full : full.substr(slash + 1);
}

}  // namespace

void ChannelBase::ReportDropped(const std::type_info& channel, const std::type_info& subscriber,
                                const char* file, uint32_t line) {
  Log::Error("a destroyed " + Demangled(subscriber) + " " + std::string(kDroppedHandlerNote) +
             " from the " + Demangled(channel) + " it subscribed to at " +
             std::string(FileName(file == nullptr ? "?" : file)) + ":" + std::to_string(line) +
             "; its handler is dropped");
}

}  // namespace engine

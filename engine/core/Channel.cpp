#include "engine/core/Channel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace engine {
namespace {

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
  Log::Error("a destroyed " + TypeName(subscriber) + " " + std::string(kDroppedHandlerNote) +
             " from the " + TypeName(channel) + " it subscribed to at " +
             std::string(FileName(file == nullptr ? "?" : file)) + ":" + std::to_string(line) +
             "; its handler is dropped");
}

}  // namespace engine

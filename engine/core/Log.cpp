#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

void WriteToStderr(LogLevel level, std::string_view message) {
  const char* prefix = level == LogLevel::Error     ? "error: "
                       : level == LogLevel::Warning ? "warning: "
                                                    : "";
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

Log::Sink& SinkSlot() {
  static Log::Sink sink = WriteToStderr;
  return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  SinkSlot()(level, message);
}

void Log::SetSink(Sink sink) {
  SinkSlot() = sink ? std::move(sink) : Sink(WriteToStderr);
}

Log::Sink Log::CurrentSink() {
  return SinkSlot();
}

}  // namespace engine

/*
 * Passes each message to one replaceable sink and then to an optional watch. The once-only
 * warnings go through a set of texts held by the current run context, so a text is dropped if that
 * run has already written it.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <set>
#include <string>

#include "engine/core/RunContext.h"

namespace engine {
namespace {

void WriteToStderr(LogLevel level, std::string_view message) {
  const char* prefix = Log::Prefix(level);
  // The length is passed because a string_view need not end in a null character.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

Log::Sink& SinkSlot() {
  static Log::Sink sink = WriteToStderr;
  return sink;
}

// Per run: the active scene's (RunContext).
std::set<std::string, std::less<>>& Written() {
  return RunContext::Current().warned;
}

Log::Sink& WatchSlot() {
  static Log::Sink watch;
  return watch;
}

}  // namespace

void Log::WarningOnce(std::string_view message) {
  if (Written().emplace(message).second) {
    Warning(message);
  }
}

void Log::WarningOnce(std::string_view message, double gameTime) {
  // The bare message is the key, without the time, so a repeat at a later game time stays silent.
  // The other overload shares the set.
  if (!Written().emplace(message).second) {
    return;
  }
  char time[48];
  std::snprintf(time, sizeof(time), "[game time %.1f s] ", gameTime);
  Warning(std::string(time).append(message));
}

void Log::ForgetRepeats() {
  Written().clear();
}

const char* Log::Prefix(LogLevel level) {
  return level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
}

void Log::Write(LogLevel level, std::string_view message) {
  SinkSlot()(level, message);
  if (const Sink& watch = WatchSlot()) {
    watch(level, message);
  }
}

void Log::SetSink(Sink sink) {
  // An empty sink brings stderr back, so Write always has something to call.
  SinkSlot() = sink ? std::move(sink) : Sink(WriteToStderr);
}

Log::Sink Log::CurrentSink() {
  return SinkSlot();
}

void Log::SetWatch(Sink watch) {
  WatchSlot() = std::move(watch);
}

Log::Sink Log::CurrentWatch() {
  return WatchSlot();
}

}  // namespace engine

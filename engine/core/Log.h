#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log: one process-wide sink. Programs write lines to stderr; tests install their own
// sink (see LogCapture) so that what the game reports can be checked.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view message);
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  // A warning that may come again and again (every day, every save): written the first time its
  // text comes in this run (the active scene's, see RunContext), dropped after that. With the
  // game time, that goes in front: "[game time 361.2 s] World: ...".
  static void WarningOnce(std::string_view message);
  static void WarningOnce(std::string_view message, double gameTime);
  // Forgets which warnings the current run wrote, as for a new run (LogCapture does it for each
  // test).
  static void ForgetRepeats();

  // What the default sink writes before a line of that level ("warning: ", ...).
  static const char* Prefix(LogLevel level);

  // Replaces the sink; an empty sink restores the default (stderr).
  static void SetSink(Sink sink);
  static Sink CurrentSink();
  // A second listener that sees every line whatever the sink (tests use it to fail on lines that
  // must never appear, even while a suite captures the log); empty: none.
  static void SetWatch(Sink watch);
  static Sink CurrentWatch();
};

}  // namespace engine

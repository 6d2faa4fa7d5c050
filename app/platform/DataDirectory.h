#pragma once

#include <string>

// Where the game keeps its files on a desktop: $XDG_DATA_HOME/hexhold, else ~/.local/share/hexhold.
class DataDirectory {
 public:
  static std::string Default();
  // Creates the folder (and its parents); false with a log line when that fails.
  static bool Ensure(const std::string& path);
};

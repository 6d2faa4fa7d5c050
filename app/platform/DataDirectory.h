#pragma once

#include <string>

// Where the game keeps its files on a desktop: $XDG_DATA_HOME/hexhold, else ~/.local/share/hexhold.
class DataDirectory {
 public:
  static std::string Default();
  // Creates the folder (and its parents) and checks that the game can write there. Empty when
  // it can; otherwise the one line every mode prints for it, with exit status kExitStatus:
  //   "hexhold: cannot use the data folder /x: it is a file, not a folder"
  static std::string Problem(const std::string& path);
  static constexpr int kExitStatus = 1;
  // The same, for a folder the caller only reads (exporting): it may be read-only or missing.
  static std::string ReadProblem(const std::string& path);
  // Problem() as a log line; false when there is one.
  static bool Ensure(const std::string& path);
};

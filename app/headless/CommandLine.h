#pragma once

#include <string>

#include "app/headless/RunOptions.h"

// The program's flags. Parse() fills the options; on a bad flag or value it gives one clear line
// and the exit status (2), on --help the help text and 0.
class CommandLine {
 public:
  struct Result {
    bool run = true;
    int exitCode = 0;
    std::string message;
  };

  static Result Parse(int argc, char** argv, RunOptions& options);
};

// Hexhold's program: parse the flags, then start the desktop client or the headless runner.
#include <cstdio>

#include "headless/CommandLine.h"
#include "headless/HeadlessRunner.h"

int main(int argc, char** argv) {
  RunOptions options;
  const CommandLine::Result parsed = CommandLine::Parse(argc, argv, options);
  if (!parsed.run) {
    std::fputs((parsed.message + "\n").c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  if (!options.headless) {
    std::fputs("hexhold: this build has no desktop client yet; running headless\n", stderr);
  }
  return HeadlessRunner(options).Run(nullptr);
}

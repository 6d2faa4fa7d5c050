/*
 * Runs the headless game on a throwaway data folder and returns the runner's status.
 */
#include "app/headless/HeadlessDemo.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/headless/HeadlessRunner.h"

int HeadlessDemo::Run(RunOptions options) {
  std::error_code error;
  std::string pattern =
      (std::filesystem::temp_directory_path(error) / "hexhold-demo-XXXXXX").string();
  // mkdtemp creates the folder and replaces the six X's in place, so pattern holds the real path
  // from here on.
  if (error || mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "hexhold: cannot make a temporary folder for the demo\n");
    return 1;
  }
  std::fprintf(stderr,
               "hexhold: the demo plays in the temporary folder %s; the game keeps its files in "
               "%s\n",
               pattern.c_str(), options.dataDir.c_str());
  // Replaced only after the message above has printed the player's own folder.
  options.dataDir = pattern;
  options.headless = true;
  const int status = HeadlessRunner(options).Run(nullptr);
  // Follows the run, whose quit still writes the save there. A failed removal does not change the
  // status.
  std::filesystem::remove_all(pattern, error);
  return status;
}

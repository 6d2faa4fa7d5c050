#include "app/headless/HeadlessDemo.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/headless/AssetCheck.h"
#include "app/headless/HeadlessRunner.h"

namespace {

constexpr const char* kScript = "scripts/tutorial.txt";

}  // namespace

int HeadlessDemo::Run(RunOptions options) {
  std::error_code error;
  std::string pattern =
      (std::filesystem::temp_directory_path(error) / "hexhold-demo-XXXXXX").string();
  if (error || mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "hexhold: cannot make a temporary folder for the demo\n");
    return 1;
  }
  std::fprintf(stderr,
               "hexhold: the demo plays in the temporary folder %s; the game keeps its files in "
               "%s\n",
               pattern.c_str(), options.dataDir.c_str());
  options.dataDir = pattern;
  options.headless = true;
  // A new game on its own would stand at the tutorial's first step: the demo plays it, and says
  // what happens as it happens.
  options.verbose = true;
  options.demo = true;
  if (options.script.empty()) {
    options.script = (std::filesystem::path(AssetCheck::Folder(options)) / kScript).string();
  }
  const int status = HeadlessRunner(options).Run(nullptr);
  std::filesystem::remove_all(pattern, error);
  return status;
}

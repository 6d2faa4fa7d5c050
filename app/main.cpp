// Hexhold's program: parse the flags, then start the desktop client or the headless runner.
#include <cstdio>

#include "app/headless/AssetCheck.h"
#include "app/headless/CommandLine.h"
#include "app/headless/HeadlessRunner.h"
#include "app/platform/SaveTransfer.h"
#ifdef HEXHOLD_HAS_CLIENT
#include "app/client/ClientApp.h"
#endif

int main(int argc, char** argv) {
  RunOptions options;
  const CommandLine::Result parsed = CommandLine::Parse(argc, argv, options);
  if (!parsed.run) {
    std::fputs((parsed.message + "\n").c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  if (options.checkAssets) {
    const AssetCheck::Outcome outcome = AssetCheck::Run(AssetCheck::Folder(options));
    std::fputs((outcome.message + "\n").c_str(), outcome.exitCode == 0 ? stdout : stderr);
    return outcome.exitCode;
  }
  if (!options.exportSave.empty() || !options.importSave.empty()) {
    const SaveTransfer::Outcome outcome =
        SaveTransfer::Run(options.dataDir, options.exportSave, options.importSave);
    std::fputs((outcome.message + "\n").c_str(), outcome.exitCode == 0 ? stdout : stderr);
    return outcome.exitCode;
  }
#ifdef HEXHOLD_HAS_CLIENT
  if (!options.headless) {
    if (const std::optional<int> status = ClientApp(options).Run(nullptr)) {
      return *status;
    }
  }
#else
  if (!options.headless) {
    std::fputs("hexhold: this build has no desktop client; running headless\n", stderr);
  }
#endif
  return HeadlessRunner(options).Run(nullptr);
}

// Hexhold's program: parse the flags, then start the desktop client or the headless runner.
#include <cstdio>

#include "app/headless/AssetCheck.h"
#include "app/headless/CommandLine.h"
#include "app/headless/HeadlessDemo.h"
#include "app/headless/HeadlessRunner.h"
#include "app/platform/QuitSignals.h"
#include "app/platform/SaveTransfer.h"
#ifdef HEXHOLD_HAS_CLIENT
#include "app/client/ClientApp.h"
#endif

namespace {

// Without a display (the client has said why): a screenshot fails, a game becomes the demo.
int WithoutDisplay(const RunOptions& options) {
  return options.screenshot.empty() ? HeadlessDemo::Run(options) : 1;
}

// Ctrl+C, a kill or a closed terminal quit and save from the program's first moment to its last.
// The program's pre-initialisers run as soon as the libraries are loaded, before any library's
// own start-up code (a static constructor would come only after all of it, many milliseconds
// later with the client's libraries), so a signal in the first moments gets the same answer.
void InstallQuitSignals(int, char**, char**) {
  QuitSignals::InstallForProgram();
}
#if defined(__ELF__)
[[gnu::used,
  gnu::section(".preinit_array")]] void (*const kInstallQuitSignals)(int, char**,
                                                                     char**) = &InstallQuitSignals;
#else
[[gnu::constructor]] void InstallQuitSignalsEarly() {
  InstallQuitSignals(0, nullptr, nullptr);
}
#endif

}  // namespace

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
    const SaveTransfer::Outcome outcome = SaveTransfer::Run(options.dataDir, options.exportSave,
                                                            options.importSave, options.assetDir);
    std::fputs((outcome.message + "\n").c_str(), outcome.exitCode == 0 ? stdout : stderr);
    return outcome.exitCode;
  }
  if (options.headless) {
    return HeadlessRunner(options).Run(nullptr);
  }
#ifdef HEXHOLD_HAS_CLIENT
  if (const std::optional<int> status = ClientApp(options).Run(nullptr)) {
    return *status;
  }
#else
  std::fprintf(stderr, "hexhold: this build has no desktop client%s\n",
               options.screenshot.empty() ? "; running the headless demo instead"
                                          : ", so --screenshot cannot write a picture");
#endif
  return WithoutDisplay(options);
}

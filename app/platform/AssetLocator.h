#pragma once

#include <string>
#include <vector>

// Where the game's assets are. An installed game keeps them in share/hexhold beside the libexec/
// folder of its program (<prefix>/libexec/hexhold/hexhold, started by <prefix>/bin/hexhold,
// reads <prefix>/share/hexhold), so the installed tree works wherever it was put; a program run
// from its build folder reads the source tree it was built from.
class AssetLocator {
 public:
  // The folder of the installed assets, relative to the program's folder.
  static constexpr const char* kInstalledFolder = "../../share/hexhold";

  // The running program's own path (/proc/self/exe); empty when the system does not tell.
  static std::string ExecutablePath();
  // `chosen` (--assets) when given; else the installed folder beside `executable` when it holds
  // the game's configuration; else `sourceFolder`.
  static std::string Find(const std::string& chosen, const std::string& executable,
                          const std::string& sourceFolder);
  // Find() for this program, with the source tree it was built from.
  static std::string ForThisProgram(const std::string& chosen);
  // The folders a sound clip of config/sounds.json (a path like "sounds/coin_1.wav") is looked
  // for in, in order: the asset folder (an installed game keeps its sounds there), then the
  // folder this build synthesised the game's sounds into.
  static std::vector<std::string> SoundFolders(const std::string& assetFolder);
};

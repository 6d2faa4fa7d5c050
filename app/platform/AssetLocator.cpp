/*
 * Chooses the folder the game reads its assets from, trying a folder named by the caller, then the
 * installed one worked out from the program's own path, then the source tree's. Only the installed
 * folder is checked for config/game.json; the other two are returned as they are. Sound clips get
 * a list of folders to search instead of one choice.
 */
#include "app/platform/AssetLocator.h"

#include <filesystem>
#include <system_error>

#include "game/session/AssetLoader.h"

namespace fs = std::filesystem;

#ifndef HEXHOLD_BUILD_ASSET_DIR
#define HEXHOLD_BUILD_ASSET_DIR ""
#endif

namespace {

// A folder is the game's asset folder when it has the game's parameters.
bool HoldsAssets(const fs::path& folder) {
  std::error_code error;
  return fs::is_regular_file(folder / "config" / "game.json", error);
}

}  // namespace

std::string AssetLocator::ExecutablePath() {
  std::error_code error;
  const fs::path path = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

std::string AssetLocator::Find(const std::string& chosen, const std::string& executable,
                               const std::string& sourceFolder) {
  if (!chosen.empty()) {
    return chosen;
  }
  if (!executable.empty()) {
    // With /usr/libexec/hexhold/hexhold, the parent is /usr/libexec/hexhold and the joined path
    // normalises to /usr/share/hexhold, by text alone.
    const fs::path installed =
        (fs::path(executable).parent_path() / kInstalledFolder).lexically_normal();
    if (HoldsAssets(installed)) {
      return installed.string();
    }
  }
  return sourceFolder;
}

std::string AssetLocator::ForThisProgram(const std::string& chosen) {
  return Find(chosen, ExecutablePath(), Common::AssetLoader::DefaultFolder());
}

std::vector<std::string> AssetLocator::SoundFolders(const std::string& assetFolder) {
  std::vector<std::string> folders{assetFolder};
  if (const std::string built = HEXHOLD_BUILD_ASSET_DIR; !built.empty()) {
    folders.push_back(built);
  }
  return folders;
}

/*
 * Loads the game's content from a folder and reports whether it is complete, as a number (0 good,
 * 1 not) and a message. Load does the work: it reads the content, then looks for the sound files,
 * and both steps put their problems into one error list that decides the outcome. Run is the same
 * check for a caller that has no use for the content.
 */
#include "app/headless/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "app/platform/AssetLocator.h"
#include "game/core/AssetErrors.h"
#include "game/session/GameContent.h"

std::string AssetCheck::Folder(const RunOptions& options) {
  return AssetLocator::ForThisProgram(options.assetDir);
}

AssetCheck::Outcome AssetCheck::Run(const std::string& folder) {
  Common::GameContent content;
  return Load(folder, content);
}

namespace {

// Every clip the sound catalogue names is a file in one of the folders the game plays sounds from.
void CheckSoundFiles(const SoundsStorage& sounds, const std::string& folder,
                     Common::AssetErrors& errors) {
  const std::vector<std::string> folders = AssetLocator::SoundFolders(folder);
  for (const SomeSound& sound : sounds.SomeSounds()) {
    for (const std::string& clip : sound.audioClip) {
      const bool found = std::any_of(folders.begin(), folders.end(), [&](const std::string& in) {
        std::error_code error;
        // The error_code overload does not throw for a path that cannot be examined; it returns
        // false, and the clip counts as not found there.
        return std::filesystem::is_regular_file(std::filesystem::path(in) / clip, error);
      });
      if (!found) {
        std::string looked;
        for (const std::string& in : folders) {
          looked += (looked.empty() ? "" : ", ") + in;
        }
        errors.Add(folder + "/config/sounds.json",
                   "the sound file \"" + clip + "\" is missing (looked in " + looked + ")");
      }
    }
  }
}

}  // namespace

AssetCheck::Outcome AssetCheck::Load(const std::string& folder, Common::GameContent& content) {
  Common::AssetErrors errors;
  Common::GameContent loaded;
  // The sound catalogue is only gone through once the content has loaded; otherwise the loader's
  // own errors stand alone.
  if (Common::GameContent::Load(folder, loaded, errors)) {
    CheckSoundFiles(loaded.assets.sounds, folder, errors);
  }
  if (errors.Count() == 0) {
    // The caller's content is replaced only on full success and stays as it was on failure. The
    // file count is read from `content`, since `loaded` has been moved from.
    content = std::move(loaded);
    return {0, "assets ok: " + std::to_string(content.assets.fileCount) + " files"};
  }
  std::string message;
  for (const std::string& line : errors.Messages()) {
    message += line + "\n";
  }
  // The total follows the problems, one to a line, so the summary is the last line of the message.
  message += "assets not ok: " + std::to_string(errors.Count()) +
             (errors.Count() == 1 ? " problem" : " problems") + " in " + folder;
  return {1, message};
}

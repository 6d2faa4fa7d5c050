#include "app/platform/SaveTransfer.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "app/platform/AssetLocator.h"
#include "app/platform/AtomicStoreFile.h"
#include "app/platform/BoundedFileRead.h"
#include "app/platform/DataDirectory.h"
#include "app/platform/FileKeyValueStore.h"
#include "app/platform/KeyValueFileCodec.h"
#include "engine/core/UtcText.h"
#include "game/core/AssetErrors.h"
#include "game/core/Player.h"
#include "game/core/SaveGameReader.h"
#include "game/core/SaveGameWriter.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/session/BuildingKinds.h"
#include "game/session/GameContent.h"
#include "game/world/IslandLayout.h"

namespace {

using Common::SaveGameReader;

SaveTransfer::Outcome Failure(std::string message) {
  return {1, "hexhold: " + message};
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBeforeImport = ".before-import-";

std::string WithoutByteOrderMark(std::string text) {
  if (std::string_view(text).starts_with(kByteOrderMark)) {
    text.erase(0, kByteOrderMark.size());
  }
  return text;
}

// The store's own files in the data folder: the store, its backup, its lock, its temporaries and
// the damaged copies set aside. An export onto one of them would replace the store with JSON.
bool IsStoreFile(const std::string& dataDir, const std::string& file) {
  namespace fs = std::filesystem;
  std::error_code error;
  // weakly_canonical resolves links and ".." and accepts a file that does not exist yet, so
  // another spelling of the same folder is still recognised.
  const fs::path target = fs::weakly_canonical(fs::absolute(file, error), error);
  const fs::path folder = fs::weakly_canonical(fs::absolute(dataDir, error), error);
  return !error && target.parent_path() == folder &&
         target.filename().string().starts_with(FileKeyValueStore::kDefaultFileName);
}

// Reads at most one byte more than a save may hold, so that an endless or huge file is refused
// instead of filling memory.
bool ReadLimited(const std::string& file, std::string& text, std::string& error) {
  return BoundedFileRead::Read(file, SaveGameReader::kMaxTextBytes, text, error);
}

// A save kept under "<key>.before-import-<UTC stamp>[-<n>]": the n-th import of that second.
struct KeptSave {
  std::string key;
  std::string stamp;
  int n = 1;
  bool operator<(const KeptSave& other) const {
    return std::tie(stamp, n) < std::tie(other.stamp, other.n);
  }
};

// The kept saves, oldest first.
std::vector<KeptSave> KeptBeforeImport(const FileKeyValueStore& store, const std::string& key) {
  const std::string prefix = key + std::string(kBeforeImport);
  const size_t stampSize = engine::UtcText::CompactNow().size();
  std::vector<KeptSave> kept;
  for (std::string& name : store.KeysStartingWith(prefix)) {
    const std::string rest = name.substr(prefix.size());
    KeptSave save{std::move(name), rest.substr(0, stampSize)};
    if (rest.size() > stampSize + 1) {
      std::from_chars(rest.data() + stampSize + 1, rest.data() + rest.size(), save.n);
    }
    kept.push_back(std::move(save));
  }
  std::sort(kept.begin(), kept.end());
  return kept;
}

// Keeps `current` under a new backup key, after every other, then drops the oldest kept saves
// beyond the last kKeptImports, and more while the store would be too large to be read back.
void KeepReplacedSave(FileKeyValueStore& store, const std::string& key,
                      const std::string& current) {
  std::vector<KeptSave> kept = KeptBeforeImport(store, key);
  KeptSave added{key + std::string(kBeforeImport), engine::UtcText::CompactNow()};
  added.key += added.stamp;
  for (const KeptSave& save : kept) {
    added.n = save.stamp == added.stamp ? std::max(added.n, save.n + 1) : added.n;
  }
  if (added.n > 1) {
    added.key += "-" + std::to_string(added.n);
  }
  store.Set(added.key, current);
  kept.push_back(std::move(added));
  size_t dropped = 0;  // the one just kept is last whatever the clock says, and stays
  while (dropped + 1 < kept.size() && (kept.size() - dropped > SaveTransfer::kKeptImports ||
                                       store.EncodedSize() > KeyValueFileCodec::kMaxFileBytes)) {
    store.Delete(kept[dropped++].key);
  }
}

// The positions of the island's tiles in the asset folder; false with the first reason when the
// island cannot be read (the game would not start with it either).
bool IslandTiles(const std::string& assetDir, std::vector<glm::ivec2>& tiles, std::string& error) {
  const std::string folder = AssetLocator::ForThisProgram(assetDir);
  Common::AssetErrors errors;
  const Environment::IslandLayout island = Environment::IslandLayout::Load(
      folder + "/" + Common::GameContent::kIslandFile, errors, Common::GameContent::kIslandFile,
      Common::BuildingKinds::BuiltIn().Hexes());
  if (errors.Count() > 0) {
    error = errors.Messages().front();
    return false;
  }
  tiles.clear();
  for (const Environment::IslandTile& tile : island.tiles) {
    tiles.push_back(tile.start.GetHexPosition());
  }
  return true;
}

}  // namespace

SaveTransfer::Outcome SaveTransfer::Run(const std::string& dataDir, const std::string& exportFile,
                                        const std::string& importFile,
                                        const std::string& assetDir) {
  if (!exportFile.empty() && !importFile.empty()) {
    return Failure("--export-save and --import-save cannot be used together");
  }
  return exportFile.empty() ? Import(dataDir, importFile, assetDir) : Export(dataDir, exportFile);
}

SaveTransfer::Outcome SaveTransfer::Export(const std::string& dataDir, const std::string& file) {
  if (const std::string problem = DataDirectory::ReadProblem(dataDir); !problem.empty()) {
    return {DataDirectory::kExitStatus, problem};
  }
  if (IsStoreFile(dataDir, file)) {
    return Failure(file + " is one of the game's own files; export the save game elsewhere");
  }
  const FileKeyValueStore store(dataDir);
  const std::string key(Common::PlayerStorage::kDefaultSaveKey);
  const std::optional<std::string> text = store.Get(key);
  if (!text || text->empty()) {
    return Failure("no save game is stored in " + store.Path());
  }
  // Into a new regular file: a link, FIFO or device at the name is refused, never replaced.
  std::string folder = std::filesystem::path(file).parent_path().string();
  folder = folder.empty() ? "." : folder;
  std::error_code missing;
  if (!std::filesystem::is_directory(folder, missing)) {
    const bool exists = std::filesystem::exists(folder, missing);
    return Failure("cannot export the save game to " + file + ": " + folder +
                   (exists ? " is not a folder" : " does not exist") + "; nothing exported");
  }
  std::string error;
  if (!AtomicStoreFile::Replace(folder, file, WithoutByteOrderMark(*text), error)) {
    return Failure(error + "; nothing exported");
  }
  return {0, "hexhold: save game written to " + file};
}

SaveTransfer::Outcome SaveTransfer::Import(const std::string& dataDir, const std::string& file,
                                           const std::string& assetDir) {
  std::string text;
  std::string error;
  if (!ReadLimited(file, text, error)) {
    return Failure(error + "; the current save game is kept");
  }
  std::vector<glm::ivec2> island;
  if (!IslandTiles(assetDir, island, error)) {
    return Failure("the island to check the save against cannot be read (" + error +
                   "); the current save game is kept");
  }
  text = WithoutByteOrderMark(std::move(text));
  Common::Player player{Common::Player::QuietTag{}};
  const SaveGameReader::Result check =
      SaveGameReader::Read(text, player, &Common::BuildingKinds::BuiltIn().Hexes(), island);
  if (!check.Ok()) {
    return Failure(file + " is not a Hexhold save game (" + check.message +
                   "); the current save game is kept");
  }
  // Stored as the game writes it, so what a start reads back is what was checked here.
  const std::string save = Common::SaveGameWriter::Write(player);
  if (save.size() > SaveGameReader::kMaxTextBytes) {
    return Failure(file + " holds a save the game would write as " + std::to_string(save.size()) +
                   " bytes, more than the " + std::to_string(SaveGameReader::kMaxTextBytes) +
                   " it reads back; the current save game is kept");
  }
  if (const std::string problem = DataDirectory::Problem(dataDir); !problem.empty()) {
    return {DataDirectory::kExitStatus, problem};
  }
  FileKeyValueStore store(dataDir);
  if (store.ReadOnly()) {
    return Failure("the save game cannot be replaced now (is Hexhold running?); nothing imported");
  }
  const std::string key(Common::PlayerStorage::kDefaultSaveKey);
  if (const std::optional<std::string> current = store.Get(key); current && !current->empty()) {
    KeepReplacedSave(store, key, *current);
  }
  store.Set(key, save);
  if (!store.Save()) {
    return Failure("the store could not be written; nothing imported");
  }
  // Say what was not taken as it stood, then that the file is in.
  std::string message;
  for (const std::string& line : check.RepairLines()) {
    message += "hexhold: repaired " + line + "\n";
  }
  return {0, message + "hexhold: save game imported from " + file};
}

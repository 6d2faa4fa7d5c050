#include "app/platform/SaveTransfer.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "app/platform/BoundedFileRead.h"
#include "app/platform/DataDirectory.h"
#include "app/platform/FileKeyValueStore.h"
#include "engine/core/UtcText.h"
#include "game/core/SaveGameReader.h"
#include "game/lifecycle/PlayerStorage.h"

namespace {

using Common::SaveGameReader;

SaveTransfer::Outcome Failure(std::string message) {
  return {1, "hexhold: " + message};
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

bool WriteReplacing(const std::string& file, const std::string& text, std::string& error) {
  const std::string temporary = file + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      error = "cannot write " + temporary + " (" + std::strerror(errno) + ")";
      std::remove(temporary.c_str());
      return false;
    }
  }
  if (std::rename(temporary.c_str(), file.c_str()) != 0) {
    error = "cannot replace " + file;
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace

SaveTransfer::Outcome SaveTransfer::Run(const std::string& dataDir, const std::string& exportFile,
                                        const std::string& importFile) {
  if (!exportFile.empty() && !importFile.empty()) {
    return Failure("--export-save and --import-save cannot be used together");
  }
  return exportFile.empty() ? Import(dataDir, importFile) : Export(dataDir, exportFile);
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
  std::string error;
  if (!WriteReplacing(file, WithoutByteOrderMark(*text), error)) {
    return Failure(error);
  }
  return {0, "hexhold: save game written to " + file};
}

SaveTransfer::Outcome SaveTransfer::Import(const std::string& dataDir, const std::string& file) {
  std::string text;
  std::string error;
  if (!ReadLimited(file, text, error)) {
    return Failure(error + "; the current save game is kept");
  }
  text = WithoutByteOrderMark(std::move(text));
  const SaveGameReader::Result check = SaveGameReader::Check(text);
  if (!check.Ok()) {
    return Failure(file + " is not a Hexhold save game (" + check.message +
                   "); the current save game is kept");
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
    const std::string base = key + ".before-import-" + engine::UtcText::CompactNow();
    std::string kept = base;
    for (int n = 2; store.Has(kept); ++n) {
      kept = base + "-" + std::to_string(n);
    }
    store.Set(kept, *current);
  }
  store.Set(key, text);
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

#include "app/platform/SaveTransfer.h"

#include <fstream>
#include <sstream>

#include "app/platform/FileKeyValueStore.h"
#include "app/platform/UtcStamp.h"
#include "game/core/SaveGameReader.h"
#include "game/lifecycle/PlayerStorage.h"

namespace {

using Common::SaveGameReader;

SaveTransfer::Outcome Failure(std::string message) {
  return {1, "hexhold: " + message};
}

// Reads at most one byte more than a save may hold, so that an endless or huge file is refused
// instead of filling memory.
bool ReadLimited(const std::string& file, std::string& text, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file;
    return false;
  }
  text.assign(SaveGameReader::kMaxTextBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) {
    error = "cannot read " + file;
    return false;
  }
  text.resize(static_cast<size_t>(in.gcount()));
  return true;
}

bool WriteReplacing(const std::string& file, const std::string& text, std::string& error) {
  const std::string temporary = file + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      error = "cannot write " + temporary;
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
  const FileKeyValueStore store(dataDir);
  const std::string key(Common::PlayerStorage::kDefaultSaveKey);
  const std::optional<std::string> text = store.Get(key);
  if (!text || text->empty()) {
    return Failure("no save game is stored in " + store.Path());
  }
  std::string error;
  if (!WriteReplacing(file, *text, error)) {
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
  const SaveGameReader::Result check = SaveGameReader::Check(text);
  if (!check.Ok()) {
    return Failure(file + " is not a Hexhold save game (" + check.message +
                   "); the current save game is kept");
  }
  FileKeyValueStore store(dataDir);
  if (store.ReadOnly()) {
    return Failure("the save game cannot be replaced now (is Hexhold running?); nothing imported");
  }
  const std::string key(Common::PlayerStorage::kDefaultSaveKey);
  if (const std::optional<std::string> current = store.Get(key); current && !current->empty()) {
    const std::string base = key + ".before-import-" + UtcStamp();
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
  return {0, "hexhold: save game imported from " + file};
}

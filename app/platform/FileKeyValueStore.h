#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/platform/AtomicStoreFile.h"
#include "app/platform/BackgroundWriter.h"
#include "app/platform/KeyValueFileCodec.h"
#include "engine/platform/KeyValueStore.h"

// The desktop's preference store: every key and value in one file of the data directory, in
// the text of KeyValueFileCodec, written by AtomicStoreFile (always the old or the new store on
// disk, the previous good one kept as "<name>.bak").
//
// A damaged file is never overwritten: it is moved aside as "<name>.corrupt-<UTC date-time>",
// reported in one log line, and the store starts from the backup when that is good, else empty.
// A damaged backup is moved aside the same way ("<name>.bak.corrupt-<UTC date-time>") before
// anything is written, so a person can still recover it by hand. Temporary files a killed save
// left behind ("<name>.tmp", "<name>.bak.tmp") are removed when the store opens.
//
// SaveInBackground() encodes the entries at once and leaves the writing to the store's
// BackgroundWriter, which always writes the newest bytes it was given. Save() waits for that
// thread, and so does the store's end. A failure of a background write is reported at the next
// save.
//
// One process at a time owns the file: the store holds an advisory lock (flock) on
// "<name>.lock" for its lifetime. A second store on the same file (another running game, or an
// export while the game runs) cannot get it and is read-only: it loads, but refuses to save.
class FileKeyValueStore : public engine::KeyValueStore {
 public:
  static constexpr std::string_view kDefaultFileName = "preferences.kv";

  // How the store's contents were found when it was opened.
  enum class Origin { NoFile, Loaded, FromBackup, Damaged, Unreadable };

  explicit FileKeyValueStore(std::string directory, std::string_view fileName = kDefaultFileName);
  ~FileKeyValueStore() override;
  FileKeyValueStore(const FileKeyValueStore&) = delete;
  FileKeyValueStore& operator=(const FileKeyValueStore&) = delete;

  std::optional<std::string> Get(std::string_view key) const override;
  void Set(std::string_view key, std::string_view value) override;
  bool Has(std::string_view key) const override;
  void Delete(std::string_view key) override;
  bool Save() override;
  void SaveInBackground() override;

  bool ReadOnly() const { return readOnly_; }
  Origin StartedFrom() const { return origin_; }
  const std::string& Path() const { return file_.Path(); }
  std::string BackupPath() const { return file_.BackupPath(); }

 private:
  void AcquireLock();
  void Load();
  // Reads the backup into the entries; false when it is missing or damaged.
  bool LoadBackup(std::string& note);
  void ReportBackgroundFailure();

  std::string directory_;
  AtomicStoreFile file_;
  KeyValueFileCodec::Entries entries_;
  int lockFd_ = -1;
  bool readOnly_ = false;
  Origin origin_ = Origin::NoFile;

  // Buffers that keep their room from one save to the next, so a background save of the same
  // size allocates nothing on the game's thread: the encoding's, and the one handed to the
  // writer (they trade places with the writer's).
  std::string encodeBody_;
  std::string encoded_;
  // Last: it goes first, writing what it was handed before the file and the lock go.
  BackgroundWriter writer_;
};

#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// left behind ("<name>.tmp-XXXXXX", "<name>.bak.tmp-XXXXXX") are removed when the store opens.
// A link, FIFO, device or folder in the place of the store, its backup or its lock is never
// followed or replaced: the store says so in one line and runs read-only.
//
// SaveInBackground() encodes the entries at once and leaves the writing to the store's
// BackgroundWriter, which always writes the newest bytes it was given. Save() waits for that
// thread, and so does the store's end. A failure of a background write is reported at the next
// save.
//
// One process at a time owns the file: the store holds an advisory lock (flock) on
// "<name>.lock" for its lifetime. A second store on the same file (another running game, or an
// export while the game runs) cannot get it and is read-only: it loads, but refuses to save.
// Before each write the store checks that the lock file at that name is still the one it holds:
// when someone removed it, the store takes the lock again, or, when another Hexhold holds the new
// one, stops writing for the rest of its life.
//
// The store never writes a file larger than KeyValueFileCodec::kMaxFileBytes, which it would
// refuse to read back.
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

  // The keys that begin with `prefix`, in byte order.
  std::vector<std::string> KeysStartingWith(std::string_view prefix) const;
  // The size of the file a save would write now.
  size_t EncodedSize() const { return KeyValueFileCodec::Encode(entries_).size(); }

  // Every save is written on the caller's thread from now on, SaveInBackground() included (the
  // browser build has no threads), and `afterWrite` runs after each write that succeeded (the
  // browser copies the data folder to its own storage then).
  void WriteOnCallerThread(std::function<void()> afterWrite = {});

  bool ReadOnly() const { return readOnly_; }
  Origin StartedFrom() const { return origin_; }
  // Writes of this store so far, done and failed (refused for size included), counted once the
  // writer thread is done with them (after Save()); and the reason of the last failure.
  int WritesDone() const { return writesDone_; }
  int WritesFailed() const { return writesFailed_; }
  const std::string& LastFailure() const { return lastFailure_; }
  // What a run says at its end when it tried to save (here, or `refusedElsewhere` times before
  // the store) and none of its saves was written; empty when something was written or nothing
  // tried.
  std::string NothingSaved(int refusedElsewhere = 0) const;
  const std::string& Path() const { return file_.Path(); }
  std::string BackupPath() const { return file_.BackupPath(); }

 private:
  void AcquireLock();
  std::string LockPath() const { return Path() + ".lock"; }
  void RefusePlantedBackup();
  // Whether the lock file this store holds is still the one at its name (see above); false with
  // a reason when another store has taken it.
  bool HoldsLock(std::string& error);
  // Every write, on the game's thread or the writer's.
  bool Write(const std::string& bytes, std::string& error);
  // Whether encoded_ may be written; one log line when not.
  bool FitsTheLimit();
  void Fail(const std::string& error);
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
  // Written by whichever thread writes (one at a time), read by the game's.
  bool lockLost_ = false;
  std::atomic<int> writesDone_ = 0;
  std::atomic<int> writesFailed_ = 0;
  std::string lastFailure_;
  bool callerThread_ = false;
  std::function<void()> afterWrite_;

  // Buffers that keep their room from one save to the next, so a background save of the same
  // size allocates nothing on the game's thread: the encoding's, and the one handed to the
  // writer (they trade places with the writer's).
  std::string encodeBody_;
  std::string encoded_;
  // Last: it goes first, writing what it was handed before the file and the lock go.
  BackgroundWriter writer_;
};

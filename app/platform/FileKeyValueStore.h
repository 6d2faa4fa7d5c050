#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/platform/KeyValueStore.h"

// The desktop's preference store: every key and value in one file of the data directory.
//
// File format: a header line "HXKV1 <entries> <body bytes> <CRC-32 of the body, 8 hex digits>\n"
// followed by the body, one record per entry in key order: "<key bytes> <value bytes>\n", the
// key, the value, "\n". Lengths and checksum make a truncated or damaged file detectable; keys
// and values may hold any bytes.
//
// Saving writes a temporary file in the same folder, flushes and fsyncs it, renames it over the
// store and fsyncs the folder, so the file on disk is always either the old or the new store.
// Before that the previous good file is written (the same way) to "<name>.bak".
//
// A damaged file is never overwritten: it is moved aside as "<name>.corrupt-<UTC date-time>",
// reported in one log line, and the store starts from the backup when that is good, else empty.
// A damaged backup is moved aside the same way ("<name>.bak.corrupt-<UTC date-time>") before
// anything is written, so a person can still recover it by hand. Temporary files a killed save
// left behind ("<name>.tmp", "<name>.bak.tmp") are removed when the store opens.
//
// SaveInBackground() encodes the entries at once and leaves the writing to one writer thread of
// the store, which always writes the newest bytes it was given (older ones still waiting are
// dropped). Save() waits for that thread, and so does the store's end. A failure of a background
// write is reported at the next save.
//
// One process at a time owns the file: the store holds an advisory lock (flock) on
// "<name>.lock" for its lifetime. A second store on the same file (another running game, or an
// export while the game runs) cannot get it and is read-only: it loads, but refuses to save.
class FileKeyValueStore : public engine::KeyValueStore {
 public:
  using Entries = std::map<std::string, std::string, std::less<>>;
  static constexpr std::string_view kDefaultFileName = "preferences.kv";
  // Far above any real store; a larger file counts as damaged.
  static constexpr size_t kMaxFileBytes = size_t{64} << 20;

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
  const std::string& Path() const { return path_; }
  std::string BackupPath() const { return path_ + ".bak"; }

  // The file's bytes for a set of entries, and back; Decode fails with a reason.
  static std::string Encode(const Entries& entries);
  // The same into `file`, with `body` as working room; both keep their room for the next call.
  static void EncodeTo(const Entries& entries, std::string& body, std::string& file);
  static bool Decode(std::string_view bytes, Entries& entries, std::string& error);

 private:
  void AcquireLock();
  void Load();
  // Reads the backup into the entries; false when it is missing or damaged.
  bool LoadBackup(std::string& note);
  // Moves a damaged file to "<file>.corrupt-<UTC>"; the new name, or empty when that failed.
  std::string MoveAside(const std::string& file);
  void RemoveStaleTemporaries();
  // Writes the backup (when due) and then the store; false with a reason.
  bool WriteToDisk(const std::string& bytes, std::string& error);
  // Hands `bytes` to the writer thread; the number of that write.
  // Hands the bytes in `bytes` to the writer thread (swapped out: `bytes` comes back holding an
  // older buffer, with its room); the number of that write.
  uint64_t Queue(std::string& bytes);
  void WriterLoop();
  void ReportBackgroundFailure();

  std::string directory_;
  std::string path_;
  Entries entries_;
  std::string diskBytes_;    // the last good store on disk: what the next backup holds
  std::string backupBytes_;  // what the backup file is known to hold
  int lockFd_ = -1;
  bool readOnly_ = false;
  Origin origin_ = Origin::NoFile;

  // The writer thread and what it shares with the game's thread (under mutex_).
  std::thread writer_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string pending_;  // the newest bytes not yet taken by the writer, when hasPending_
  bool hasPending_ = false;
  uint64_t queued_ = 0;  // writes handed over
  uint64_t done_ = 0;    // the last write finished
  bool stopping_ = false;
  bool lastWriteOk_ = true;
  std::string lastError_;  // of a failed background write, not yet reported

  // Buffers that keep their room from one save to the next, so a background save of the same
  // size allocates nothing on the game's thread: the encoding's (game's thread) and the one
  // being written (writer thread); they trade places with pending_ under mutex_.
  std::string encodeBody_;
  std::string encoded_;
  std::string writing_;
};

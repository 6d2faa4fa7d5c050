#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The preference store's file on disk and its backup "<name>.bak".
//
// Writing goes to a new temporary file in the same folder ("<name>.tmp-XXXXXX", a name no other
// writer uses, made exclusively so never through a link), which is flushed and fsynced, renamed
// over the file, and the folder fsynced, so the file on disk is always either the old or the new
// one. A link, FIFO, device or folder where the file belongs is refused, never replaced. Before the
// store is replaced, the previous good store is written (the same way) to the backup. A damaged
// file is moved aside as "<file>.corrupt-<UTC date-time>" (with "-2", "-3", ... when that name is
// taken), never overwritten.
//
// Only one thread at a time may write (the store's own, or its writer thread once it runs).
class AtomicStoreFile {
 public:
  enum class ReadStatus { Ok, Missing, Failed };

  AtomicStoreFile(std::string directory, std::string path);

  const std::string& Path() const { return path_; }
  std::string BackupPath() const { return path_ + ".bak"; }

  // Replaces the regular file `path` in `directory` (or makes it) with `bytes` atomically, as
  // above; false with a reason.
  static bool Replace(const std::string& directory, const std::string& path, std::string_view bytes,
                      std::string& error);
  // Reads a whole regular file; past `limit` bytes it stops (the caller sees a file too large).
  // A link or anything else that is not a regular file is not read (Failed, with the reason).
  static ReadStatus Read(const std::string& path, size_t limit, std::string& bytes,
                         std::string& error);

  // What the store and the backup on disk hold, as found when the store opened: the store's
  // good bytes become the backup at the next write, and a backup that holds them already is
  // not written again.
  void KnowStore(std::string bytes) { storeBytes_ = std::move(bytes); }
  void KnowBackup(std::string bytes) { backupBytes_ = std::move(bytes); }

  // Writes the backup (when due) and then the store; false with a reason.
  bool Write(const std::string& bytes, std::string& error);
  // Moves a damaged file aside; the new name, or empty when that failed.
  std::string MoveAside(const std::string& file);
  // Removes the temporaries a killed save left behind, one log line each.
  void RemoveStaleTemporaries();

 private:
  std::string directory_;
  std::string path_;
  std::string storeBytes_;   // the last good store on disk: what the next backup holds
  std::string backupBytes_;  // what the backup file is known to hold
};

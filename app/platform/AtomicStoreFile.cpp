/*
 * Keeps a store file and its backup on disk so that a save cut short leaves a whole file behind.
 * Write() passes the last good bytes to Replace() for the backup, then the new bytes for the
 * store, and remembers what each file now holds. That memory starts from KnowStore() and
 * KnowBackup(), so they belong before the first Write(); with no known store bytes, no backup is
 * made. Read(), MoveAside() and RemoveStaleTemporaries() leave the remembered bytes alone.
 */
#include "app/platform/AtomicStoreFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/platform/RegularFile.h"
#include "engine/core/Log.h"
#include "engine/core/UtcText.h"

namespace {

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// One write() may take only part of the bytes, so the rest is offered again. A result of zero
// counts as failure, which keeps the loop from spinning without progress.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// A rename changes the folder, not the file, so it is the folder that must be synced for the new
// name to survive a power cut.
bool SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace

AtomicStoreFile::AtomicStoreFile(std::string directory, std::string path)
    : directory_(std::move(directory)), path_(std::move(path)) {}

bool AtomicStoreFile::Replace(const std::string& directory, const std::string& path,
                              std::string_view bytes, std::string& error) {
  // The rename would put the new file in place of a link, a FIFO or a device: refused instead.
  if (const std::string kind = RegularFile::NotRegular(path); !kind.empty()) {
    error = "cannot replace " + path + ": it is " + kind + ", not a regular file";
    return false;
  }
  std::string temporary;
  // Building the temporary's name from the target's path keeps both in one folder, hence on one
  // file system, as an atomic rename needs.
  const int fd = RegularFile::CreateUnique(path + ".tmp-", temporary, error);
  if (fd < 0) {
    return false;
  }
  // The bytes must reach the disk before the rename; otherwise a crash could leave the final name
  // on an incomplete file.
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Saved here because close() may overwrite errno and hide why the write failed.
  const int writeError = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    error = "cannot write " + temporary + ": " + ErrnoText(written ? errno : writeError);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + ErrnoText(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  if (!SyncDirectory(directory)) {
    error = "cannot sync the folder " + directory + ": " + ErrnoText(errno);
    return false;
  }
  return true;
}

AtomicStoreFile::ReadStatus AtomicStoreFile::Read(const std::string& path, size_t limit,
                                                  std::string& bytes, std::string& error) {
  const int fd = RegularFile::Open(path, O_RDONLY, error);
  if (fd < 0) {
    // The status rests on the errno left by the failed open, so nothing that may change it can
    // come between.
    return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
  }
  bytes.clear();
  char buffer[65536];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      error = ErrnoText(errno);
      ::close(fd);
      return ReadStatus::Failed;
    }
    if (got == 0) {
      break;
    }
    bytes.append(buffer, static_cast<size_t>(got));
    // Checked after each append, so the result can pass the limit by up to one buffer: with a
    // limit of 100000, two full reads give 131072 bytes and the loop stops.
    if (bytes.size() > limit) {
      break;  // the caller sees a file too large to be a store
    }
  }
  ::close(fd);
  return ReadStatus::Ok;
}

bool AtomicStoreFile::Write(const std::string& bytes, std::string& error) {
  // Keep the previous good store as the backup before it is replaced.
  if (!storeBytes_.empty() && storeBytes_ != backupBytes_) {
    if (!Replace(directory_, BackupPath(), storeBytes_, error)) {
      error = "backup not written, store not saved: " + error;
      return false;
    }
    backupBytes_ = storeBytes_;
  }
  if (!Replace(directory_, path_, bytes, error)) {
    error = "not saved: " + error;
    return false;
  }
  // Updated only after a successful replace, so the next backup is never taken from bytes whose
  // save was reported as failed.
  storeBytes_ = bytes;
  return true;
}

std::string AtomicStoreFile::MoveAside(const std::string& file) {
  const std::string base = file + ".corrupt-" + engine::UtcText::CompactNow();
  std::string target = base;
  std::error_code error;
  // If the base name and its "-2" both exist, the file becomes "-3". An error while checking
  // counts as not existing, which ends the search.
  for (int n = 2; std::filesystem::exists(target, error); ++n) {
    target = base + "-" + std::to_string(n);
  }
  if (::rename(file.c_str(), target.c_str()) != 0) {
    return {};
  }
  SyncDirectory(directory_);
  return target;
}

void AtomicStoreFile::RemoveStaleTemporaries() {
  // "<name>.tmp-XXXXXX" and "<name>.bak.tmp-XXXXXX", and the fixed names earlier versions used.
  const std::string name = std::filesystem::path(path_).filename().string();
  const std::string prefixes[] = {name + ".tmp", name + ".bak.tmp"};
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory_, error)) {
    const std::string file = entry.path().filename().string();
    // The 7 is the dash and six characters: for "prefs.tmp" (9), "prefs.tmp-a1B2c3" has 16 and
    // matches, while a longer name is left alone.
    const bool ours = std::any_of(std::begin(prefixes), std::end(prefixes), [&](const auto& p) {
      return file == p || (file.starts_with(p + "-") && file.size() == p.size() + 7);
    });
    // Only a regular file is removed: nothing else there was made by a save.
    if (ours && RegularFile::NotRegular(entry.path().string()).empty() &&
        ::unlink(entry.path().c_str()) == 0) {
      engine::Log::Info("Preferences: removed " + entry.path().string() +
                        ", left by a save that was cut short");
    }
  }
}

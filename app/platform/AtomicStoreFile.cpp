#include "app/platform/AtomicStoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/UtcText.h"

namespace {

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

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

bool SyncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// Replaces `path` with `bytes` so that the file is always either the old or the new one.
bool WriteAtomically(const std::string& directory, const std::string& path, std::string_view bytes,
                     std::string& error) {
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot create " + temporary + ": " + ErrnoText(errno);
    return false;
  }
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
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

}  // namespace

AtomicStoreFile::AtomicStoreFile(std::string directory, std::string path)
    : directory_(std::move(directory)), path_(std::move(path)) {}

AtomicStoreFile::ReadStatus AtomicStoreFile::Read(const std::string& path, size_t limit,
                                                  std::string& bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = ErrnoText(errno);
    return errno == ENOENT ? ReadStatus::Missing : ReadStatus::Failed;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = "not a regular file";
    return ReadStatus::Failed;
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
    if (!WriteAtomically(directory_, BackupPath(), storeBytes_, error)) {
      error = "backup not written, store not saved: " + error;
      return false;
    }
    backupBytes_ = storeBytes_;
  }
  if (!WriteAtomically(directory_, path_, bytes, error)) {
    error = "not saved: " + error;
    return false;
  }
  storeBytes_ = bytes;
  return true;
}

std::string AtomicStoreFile::MoveAside(const std::string& file) {
  const std::string base = file + ".corrupt-" + engine::UtcText::CompactNow();
  std::string target = base;
  std::error_code error;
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
  for (const std::string& file : {path_ + ".tmp", BackupPath() + ".tmp"}) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(file.c_str()) == 0) {
      engine::Log::Info("Preferences: removed " + file + ", left by a save that was cut short");
    }
  }
}

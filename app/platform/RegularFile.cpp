/*
 * Opening checks the kind of file twice: by name beforehand, then on the descriptor itself, so
 * something swapped in between the two is still refused. Failures come back as -1 with a readable
 * reason, and errno is narrowed so that callers can tell a missing file from the rest.
 */
#include "app/platform/RegularFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

const char* KindOf(mode_t mode) {
  if (S_ISLNK(mode)) {
    return "a symbolic link";
  }
  if (S_ISFIFO(mode)) {
    return "a FIFO";
  }
  if (S_ISCHR(mode) || S_ISBLK(mode)) {
    return "a device";
  }
  if (S_ISSOCK(mode)) {
    return "a socket";
  }
  if (S_ISDIR(mode)) {
    return "a folder";
  }
  return "not a regular file";
}

std::string Refusal(const char* kind) {
  return std::string("it is ") + kind + ", not a regular file";
}

}  // namespace

std::string RegularFile::NotRegular(const std::string& path) {
  struct stat info {};
  // A failed lstat also gives an empty result, so empty does not prove that a file exists; Open
  // gets the real error from its own open call.
  if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
    return {};
  }
  return KindOf(info.st_mode);
}

int RegularFile::Open(const std::string& path, int flags, std::string& error) {
  // Looked at before the open, so that a device or a FIFO is never opened at all.
  if (const std::string kind = NotRegular(path); !kind.empty()) {
    error = Refusal(kind.c_str());
    errno = EINVAL;
    return -1;
  }
  // Whatever is put there between the look and the open is still neither followed nor waited on.
  const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    // Saved at once, because building the message may change errno. ELOOP is what O_NOFOLLOW
    // yields for a symbolic link.
    const int openError = errno;
    error = openError == ELOOP ? Refusal("a symbolic link") : ErrnoText(openError);
    errno = openError == ENOENT ? ENOENT : EINVAL;
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = Refusal(KindOf(info.st_mode));
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

int RegularFile::CreateUnique(const std::string& prefix, std::string& path, std::string& error) {
  path = prefix + "XXXXXX";
  // mkostemp writes the chosen characters over the X's in the caller's string, which is how `path`
  // gets the final name.
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);  // O_CREAT | O_EXCL, mode 0600
  if (fd < 0) {
    const int failure = errno;
    const std::string folder = std::filesystem::path(prefix).parent_path().string();
    error = "cannot create a file in " + (folder.empty() ? std::string(".") : folder) + ": " +
            ErrnoText(failure);
  }
  return fd;
}

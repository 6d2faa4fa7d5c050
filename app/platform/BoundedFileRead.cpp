#include "app/platform/BoundedFileRead.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/platform/QuitSignals.h"

namespace {

// How long one wait for a pipe lasts before the quit request is looked at again: a signal that
// comes just before the wait begins does not interrupt it.
constexpr int kWaitMilliseconds = 100;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }

 private:
  int fd_;
};

// Waits until `fd` has bytes (or its end) to read; false when a quit signal came first.
bool WaitReadable(int fd) {
  while (!QuitSignals::Requested()) {
    pollfd entry{fd, POLLIN, 0};
    if (::poll(&entry, 1, kWaitMilliseconds) > 0) {
      return true;
    }
  }
  return false;
}

bool ReadAll(int fd, const std::string& path, size_t limit, std::string& text, std::string& error) {
  text.assign(limit + 1, '\0');
  size_t got = 0;
  while (got < text.size()) {
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n > 0) {
      got += static_cast<size_t>(n);
    } else if (n == 0) {
      break;
    } else if (errno == EAGAIN || errno == EINTR) {
      if (!WaitReadable(fd)) {
        error = "stopped waiting for " + path + " (asked to quit)";
        return false;
      }
    } else {
      error = "cannot read " + path + " (" + std::strerror(errno) + ")";
      return false;
    }
  }
  text.resize(got);
  return true;
}

}  // namespace

bool BoundedFileRead::Read(const std::string& path, size_t limit, std::string& text,
                           std::string& error) {
  text.clear();
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) {
    error = "cannot open " + path + " (" + std::strerror(errno) + ")";
    return false;
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) {
    error = "cannot read " + path + " (" + std::strerror(errno) + ")";
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    error = path + " is a folder, not a file";
    return false;
  }
  return ReadAll(file.Get(), path, limit, text, error);
}

/*
 * Runs Xvfb as a child process and points this process's environment at it. Start finds the
 * program, spawns it, waits on a pipe for the display number and only then changes DISPLAY; Stop
 * ends the child and puts DISPLAY back. A positive pid_ marks a running child and a non-empty
 * name_ marks a changed DISPLAY, so a start that fails halfway undoes just what it did.
 */
#include "tests/support/client/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

extern char** environ;

namespace {

// Limits each wait for a byte on the pipe, not the whole start.
constexpr int kStartTimeoutMs = 10000;

}  // namespace

std::string VirtualDisplay::FindXvfb() {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / "Xvfb";
    // An empty PATH entry would turn the candidate into the relative path "Xvfb".
    if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) {
      return candidate.string();
    }
  }
  return {};
}

VirtualDisplay::~VirtualDisplay() {
  Stop();
}

bool VirtualDisplay::Start(std::string& reason) {
  const std::string xvfb = FindXvfb();
  if (xvfb.empty()) {
    reason = "Xvfb is not installed (Debian package xvfb)";
    return false;
  }
  int fds[2];
  if (pipe(fds) != 0) {
    reason = "cannot make a pipe for Xvfb";
    return false;
  }
  // Xvfb picks a free display number and writes it to the pipe once it accepts clients.
  const std::string fd = std::to_string(fds[1]);
  std::vector<std::string> args = {xvfb,  "-displayfd", fd,  "-nolisten",
                                   "tcp", "-screen",    "0", "1920x1080x24"};
  // These pointers lead into the strings of args, which must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (std::string& a : args) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's write end closed, a child that dies early gives end of file at once instead
  // of a full timeout.
  close(fds[1]);
  if (spawned != 0) {
    close(fds[0]);
    pid_ = -1;
    reason = "cannot start " + xvfb;
    return false;
  }
  std::string number;
  pollfd wait{fds[0], POLLIN, 0};
  // Ends at the newline, end of file or timeout; "42\n" leaves "42", hence the name ":42".
  while (poll(&wait, 1, kStartTimeoutMs) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') {
      break;
    }
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    // name_ is still empty here, so Stop leaves DISPLAY alone.
    Stop();
    reason = "Xvfb did not come up";
    return false;
  }
  name_ = ":" + number;
  if (const char* display = std::getenv("DISPLAY")) {
    hadDisplay_ = true;
    previousDisplay_ = display;
  }
  setenv("DISPLAY", name_.c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  // The final 0 keeps a driver the caller has already chosen.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}

void VirtualDisplay::Stop() {
  if (pid_ <= 0) {
    return;
  }
  kill(pid_, SIGTERM);
  int status = 0;
  // Waiting reaps the child, so no zombie remains.
  waitpid(pid_, &status, 0);
  pid_ = -1;
  if (!name_.empty()) {
    if (hadDisplay_) {
      setenv("DISPLAY", previousDisplay_.c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
  }
  name_.clear();
}

VirtualDisplay* VirtualDisplay::Shared(std::string& reason) {
  static std::unique_ptr<VirtualDisplay> display;
  static std::string why;
  static bool tried = false;
  // A separate flag is needed because display is also null after a failed start, which must not be
  // repeated.
  if (!tried) {
    tried = true;
    display = std::make_unique<VirtualDisplay>();
    if (!display->Start(why)) {
      display.reset();
    }
  }
  reason = why;
  return display.get();
}

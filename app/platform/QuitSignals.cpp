#include "app/platform/QuitSignals.h"

#include <signal.h>
#include <unistd.h>

#include <array>

namespace {

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t received = 0;
std::array<struct sigaction, kSignals.size()> previous{};

void OnSignal(int signal) {
  if (received != 0) {
    // _exit skips destructors and buffered output; SIGINT, number 2, gives 130.
    _exit(128 + signal);  // asked twice: do not wait for the save
  }
  received = signal;
}

// Slow calls (a blocked write to a pipe) go on after the handler; the program's own waits on
// outside files look at Requested() instead (BoundedFileRead).
void Install(std::array<struct sigaction, kSignals.size()>* kept) {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals) {
    sigaddset(&action.sa_mask, signal);  // a second signal waits until the first is noted
  }
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], &action, kept != nullptr ? &(*kept)[i] : nullptr);
  }
}

}  // namespace

void QuitSignals::InstallForProgram() {
  Install(nullptr);
  // A quit signal blocked by whoever started the program (a launcher that blocks them until the
  // handlers are in place, or a parent's own mask) is answered too: one already pending comes now.
  sigset_t quit;
  sigemptyset(&quit);
  for (const int signal : kSignals) {
    sigaddset(&quit, signal);
  }
  sigprocmask(SIG_UNBLOCK, &quit, nullptr);
}

QuitSignals::QuitSignals() {
  Install(&previous);
}

QuitSignals::~QuitSignals() {
  for (size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], &previous[i], nullptr);
  }
}

bool QuitSignals::Requested() {
  return received != 0;
}

int QuitSignals::Received() {
  return received;
}

void QuitSignals::Clear() {
  received = 0;
}

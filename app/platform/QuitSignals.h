#pragma once

// SIGINT, SIGTERM and SIGHUP (Ctrl+C, a kill, a closed terminal) as a request to quit: the first
// one is only noted, and the main loop that polls Requested() ends the run the normal way (the
// game saves, the output is flushed, the status is 0). A second one before the program is done
// ends it at once with 128 + the signal's number; the store's atomic writes keep the last save
// whole.
//
// One object installs the handlers for its lifetime and puts the previous ones back at its end.
// The program itself installs them once for good (InstallForProgram) before anything else runs,
// so a signal in its first moments or during its exit gets the same answer as one in the game,
// and unblocks them: one its parent blocked and sent before the program could run is answered
// then. (Before the program's first instruction, while the system loads its libraries, only a
// parent that blocks the signals can keep them from ending it.)
class QuitSignals {
 public:
  static void InstallForProgram();

  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  static bool Requested();
  // The signal that asked to quit; 0 when none came.
  static int Received();
  // Forgets a request (a new run in the same process: tests).
  static void Clear();
};

#pragma once

#include <sys/types.h>

#include <string>

// A virtual X display (Xvfb) for tests and benchmarks: started on a display number Xvfb picks
// itself, reachable only through its local socket (-nolisten tcp), and ended with this object.
// Start() also points DISPLAY at it and asks for Mesa's software renderer and SDL's silent audio
// driver, so what runs next renders the same way on every machine.
class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // False with a reason when Xvfb is not installed or does not come up.
  bool Start(std::string& reason);
  void Stop();
  const std::string& Name() const { return name_; }

  // The Xvfb program on PATH, or "" when there is none.
  static std::string FindXvfb();
  // One display for the whole program, started at the first call and ended at exit; null, with
  // the reason it did not start (the same at every call), when it cannot.
  static VirtualDisplay* Shared(std::string& reason);

 private:
  pid_t pid_ = -1;
  std::string name_;
  std::string previousDisplay_;
  bool hadDisplay_ = false;
};

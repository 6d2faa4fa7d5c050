#pragma once

#include <cstddef>
#include <string>

// Reads a file a player names (a script, a save to import) without trusting what it is.
//
// At most `limit` + 1 bytes are read, so an endless source (/dev/zero) or a huge file costs no
// more than that: a text longer than `limit` comes back with `limit` + 1 bytes and the caller
// refuses it. The open never blocks (a FIFO without a writer reads as empty), and a wait for a
// pipe's or a device's next bytes ends when a quit signal comes (QuitSignals), so a source that
// never speaks cannot hold the program.
class BoundedFileRead {
 public:
  // False with a reason (naming `path`) when the file cannot be opened or read, is a folder, or
  // a quit signal came while waiting for it.
  static bool Read(const std::string& path, size_t limit, std::string& text, std::string& error);
};

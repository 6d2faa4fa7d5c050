#pragma once

#include <string>

// Opening the game's own files (the store, its backup, lock and temporaries, the analytics file)
// so that nothing planted where they belong can redirect or stall the game: never through a
// symbolic link, never waiting on a FIFO or a device, and only onto a regular file. A link,
// FIFO, device, socket or folder in a file's place is refused with the reason.
class RegularFile {
 public:
  // What is at `path` when it is not a regular file ("a symbolic link", "a FIFO", "a device",
  // "a socket", "a folder"); empty when it is a regular file or nothing is there.
  static std::string NotRegular(const std::string& path);

  // Opens `path` with the open(2) `flags` (with O_CREAT a missing file is made, mode 0600) when it
  // is a regular file or, with O_CREAT, when nothing is there; the descriptor is closed on exec and
  // blocks as a regular file's does. -1 otherwise, with the reason in `error`; errno is ENOENT
  // only when nothing is there.
  static int Open(const std::string& path, int flags, std::string& error);

  // Makes a new file named `prefix` followed by six random characters, created exclusively (so
  // never through a link, and never a name another writer uses); `path` is its name. -1 with the
  // reason when it cannot be made.
  static int CreateUnique(const std::string& prefix, std::string& path, std::string& error);
};

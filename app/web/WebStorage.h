#pragma once

// The save folder kept by the browser: a folder of emscripten's in-memory file system backed by
// the page's IndexedDB (IDBFS). The game's store writes into it as on the desktop (a new file
// then a rename, so the folder always holds the old or the new store whole); Keep() copies the
// folder's changes to IndexedDB after each save, all in one IndexedDB transaction, so a copy
// the browser refuses (its storage full, or storage not allowed for the page) leaves the last
// good copy there whole. The page says so in one message; the next save tries again.
class WebStorage {
 public:
  // Mounts the folder and reads the browser's copy into it, then calls `ready`, also when the
  // browser refused (the page says that saves will not be kept and the game runs on).
  static void Open(const char* folder, void (*ready)());
  // Copies the folder to IndexedDB in the background; asked for while a copy runs, it runs
  // again after that one.
  static void Keep();
};

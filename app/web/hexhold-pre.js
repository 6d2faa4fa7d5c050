// The page's side of the save folder (app/web/WebStorage.h): IndexedDB through IDBFS, one copy
// at a time. Module.hexholdStorage.kept counts the copies IndexedDB took, .failed the refused
// ones (the browser tests read them).
Module.hexholdStorage = {
  folder: null,
  running: false,
  again: false,
  kept: 0,
  failed: 0,
  open: function (folder) {
    const storage = Module.hexholdStorage;
    storage.folder = folder;
    FS.mkdir(folder);
    try {
      FS.mount(IDBFS, {}, folder);
    } catch (error) {
      storage.refused(error);
      Module._hexhold_storage_ready();
      return;
    }
    FS.syncfs(true, function (error) {
      if (error) {
        storage.refused(error);
      }
      Module._hexhold_storage_ready();
    });
  },
  keep: function () {
    const storage = Module.hexholdStorage;
    if (storage.folder === null) {
      return;
    }
    if (storage.running) {
      storage.again = true;
      return;
    }
    storage.running = true;
    FS.syncfs(false, function (error) {
      storage.running = false;
      if (error) {
        storage.failed++;
        storage.refused(error);
      } else {
        storage.kept++;
      }
      if (storage.again) {
        storage.again = false;
        storage.keep();
      }
    });
  },
  refused: function (error) {
    const name = (error && (error.name || error.code || error.message)) || String(error);
    const text = "The browser did not let the game keep its save (" + name + "): its storage " +
                 "is full or not allowed for this page. The last save it kept is still there; " +
                 "the game saves again at its next save.";
    console.warn("Hexhold: " + text);
    if (Module.hexholdMessage) {
      Module.hexholdMessage(text);
    }
  },
};

// A page that goes out of sight (another tab, the phone's home screen, a reload) pauses the game,
// which saves then: the browser stops the frame callback while hidden, so the game is stepped
// once here to hear it.
document.addEventListener("visibilitychange", function () {
  if (Module._hexhold_page_hidden) {
    Module._hexhold_page_hidden(document.visibilityState === "hidden" ? 1 : 0);
  }
});

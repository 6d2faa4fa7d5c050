#pragma once

#include <cstddef>
#include <string>

// Moving a save game in and out of the game's store: `hexhold --export-save FILE` writes the
// stored save text to a file, `hexhold --import-save FILE` checks a file and stores its text.
class SaveTransfer {
 public:
  // What happened, for the one line the program prints, and its exit status.
  struct Outcome {
    int exitCode = 0;
    std::string message;
  };

  // Exports when `exportFile` is given, imports when `importFile` is; both at once is refused.
  static Outcome Run(const std::string& dataDir, const std::string& exportFile,
                     const std::string& importFile, const std::string& assetDir = {});
  // How many saves replaced by imports the store keeps (fewer when the store would grow past what
  // it reads back).
  static constexpr size_t kKeptImports = 3;

  // Writes the save text stored in the data directory's store to `file` (a new regular file put
  // in place atomically), never with a byte-order mark. Refused for the store's own files in the
  // data directory and for a link, FIFO, device or folder at `file`.
  static Outcome Export(const std::string& dataDir, const std::string& file);
  // Stores the save game in `file` when it reads as one, as the game writes it (repaired, without
  // whitespace or a byte-order mark); refused when that text is more than a start reads back. The
  // save it replaces is kept in the store under a backup key, with the last kKeptImports of them.
  // A bad file changes nothing. Tiles are checked against the island of the asset folder
  // (`assetDir`, or where the program finds its assets when empty): one that is not on it is
  // dropped. The message has one line per field the game will repair, then the line that says it
  // is imported.
  static Outcome Import(const std::string& dataDir, const std::string& file,
                        const std::string& assetDir = {});
};

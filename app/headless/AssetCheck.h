#pragma once

#include <string>

#include "app/headless/RunOptions.h"

// `hexhold --check-assets`: loads and checks an asset folder without starting the game.
class AssetCheck {
 public:
  struct Outcome {
    int exitCode = 0;     // 0: the folder is fine, 1: it has problems
    std::string message;  // "assets ok: N files", or one line per problem and a summary
  };

  // The asset folder a run uses: --assets DIR, else the shipped one.
  static std::string Folder(const RunOptions& options);
  static Outcome Run(const std::string& folder);
};

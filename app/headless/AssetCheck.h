#pragma once

#include <string>

#include "app/headless/RunOptions.h"

namespace Common {
struct GameContent;
}

// `hexhold --check-assets`: loads and checks an asset folder without starting the game.
class AssetCheck {
 public:
  struct Outcome {
    int exitCode = 0;     // 0: the folder is fine, 1: it has problems
    std::string message;  // "assets ok: N files", or one line per problem and a summary
  };

  // The asset folder a run uses: --assets DIR, else the installed one, else the source tree's.
  static std::string Folder(const RunOptions& options);
  static Outcome Run(const std::string& folder);
  // What the game itself does before it starts, with the same outcome: the check, keeping what
  // it loaded in `content` (changed only when the folder is sound).
  static Outcome Load(const std::string& folder, Common::GameContent& content);
};

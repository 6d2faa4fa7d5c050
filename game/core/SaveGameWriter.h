#pragma once

#include <string>

namespace Common {

class Player;

// Writes a Player as the stored save text: one JSON object without whitespace, keys in their
// fixed order, enums as integers, the rate-us date as {"value":<file time>}.
//
// Written by hand rather than through a JSON document: a save of a hundred tiles is written in a
// few microseconds, without building and freeing a tree of nodes.
class SaveGameWriter {
 public:
  static std::string Write(const Player& player);
  // Appends the text to `out` (which keeps its capacity between calls).
  static void AppendTo(const Player& player, std::string& out);
};

}  // namespace Common

#pragma once

#include <string>

namespace Common {

class Player;

// Writes a Player as the stored save text: one JSON object without whitespace, keys in their
// fixed order, enums as integers, the rate-us date as {"value":<file time>}. Never a byte-order
// mark. WriteTo fills a caller's buffer in place, so a periodic save into the same buffer
// allocates nothing once the buffer has room.
class SaveGameWriter {
 public:
  static std::string Write(const Player& player);
  static void WriteTo(const Player& player, std::string& text);
};

}  // namespace Common

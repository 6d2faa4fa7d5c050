#pragma once

#include <string>

namespace Common {

class Player;

// Writes a Player as the stored save text: one JSON object without whitespace, keys in their
// fixed order, enums as integers, the rate-us date as {"value":<file time>}. Never a byte-order
// mark.
class SaveGameWriter {
 public:
  static std::string Write(const Player& player);
};

}  // namespace Common

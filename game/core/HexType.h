#pragma once

namespace Environment {

// What a tile holds. The integer values are stored in the save game.
enum class HexType : int {
  None = 0,
  Castle = 1,
  Tower = 2,
  Resource = 3,
  Fabric = 4,  // a factory
  Market = 5,
  Portal = 6,
};

}  // namespace Environment

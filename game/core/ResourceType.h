#pragma once

namespace Common {

// The kinds of resource a player can hold. The integer values are stored in the save game.
enum class ResourceType : int {
  None = 0,
  Coin = 1,
  Wood = 2,
  Stone = 3,
  Caol = 4,  // coal
  Iron = 5,
  CrystalRed = 6,
  CrystalGreen = 7,
  CrystalBlue = 8,
  CrystalViolet = 9,
};

}  // namespace Common

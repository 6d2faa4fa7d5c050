#pragma once

namespace Environment {

// Visibility and ownership of a tile. The integer values are stored in the save game.
enum class HexState : int {
  Unavailable = 0,  // fogged, cannot be bought
  Hidden = 1,       // fogged, waits for its activator to open
  Available = 2,    // visible, can be bought in its payment zone
  Open = 3,         // owned: content shown and working
};

}  // namespace Environment

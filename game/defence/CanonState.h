#pragma once

#include <cstdint>

namespace Tower {

// What a gun does this frame (both guns run the same machine; the names are spelled so).
enum class CanonState : int32_t {
  Searching = 0,
  Aiming = 1,
  Firing = 2,
  Waiting = 3,
  Stoped = 4,
};

}  // namespace Tower

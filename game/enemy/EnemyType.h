#pragma once

#include <cstdint>

namespace Enemy {

// The kinds of enemy in the enemy catalogue.
enum class EnemyType : int32_t {
  None = 0,
  Lizard = 1,
  Werewolf = 2,
  BlackKnight = 3,
};

}  // namespace Enemy

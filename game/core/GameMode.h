#pragma once

namespace Common {

// The game mode passed with the analytics level events.
enum class GameMode : int {
  None = 0,
  Normal = 1,
  Tutorial = 2,
};

// Reserved: level results are reported as the texts "win" and "lose".
enum class LevelResult : int {
  Win = 0,
  Lose = 1,
  Skip = 2,
};

}  // namespace Common

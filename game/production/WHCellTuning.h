#pragma once

#include <span>

#include "game/core/Tunable.h"

namespace Factory {

// What every warehouse cell shares, read from the "Factory" object of scene/production.json and
// declared once in Table(); a cell derives from it and is tuned by copying it whole.
struct WHCellTuning {
  float shakeTime;

  WHCellTuning();
  static std::span<const Common::Tunable<WHCellTuning>> Table();
};

}  // namespace Factory

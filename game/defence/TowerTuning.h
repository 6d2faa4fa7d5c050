#pragma once

#include <span>

#include "engine/core/Color.h"
#include "game/core/Tunable.h"

namespace Tower {

// What every tower shares besides its gun: the tower's own fields of the "Tower" object of
// scene/invasion.json, declared once in Table(); a tower derives from it and is tuned by copying
// it whole.
struct TowerTuning {
  float shakeTime;
  int MaxShots;
  engine::Color borderColor;

  TowerTuning();
  static std::span<const Common::Tunable<TowerTuning>> Table();
};

}  // namespace Tower

#pragma once

#include <span>

#include "game/core/Tunable.h"

namespace Tower {

// What every shell shares: the tuning of the "Shell" object of scene/invasion.json, declared
// once in Table(); a shell derives from it and is tuned by copying it whole.
struct ShellTuning {
  float explosionProjRadius;
  float normalProjRadius;
  float explosionTime;
  float trailTime;

  ShellTuning();
  static std::span<const Common::Tunable<ShellTuning>> Table();
};

}  // namespace Tower

#pragma once

#include <span>

#include "game/core/Tunable.h"

namespace Factory {

// What every workman shares: the tuning of the "Workman" object of scene/production.json,
// declared once in Table(); a workman derives from it and is tuned by copying it whole.
struct WorkmanTuning {
  float workmanBaseSpeed;
  float stoppingDistance;
  float stoppingReleaseDistance;
  float hideSpeed;
  float releaseSpeed;

  WorkmanTuning();
  static std::span<const Common::Tunable<WorkmanTuning>> Table();
};

}  // namespace Factory

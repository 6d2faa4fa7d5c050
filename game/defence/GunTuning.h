#pragma once

#include <span>

#include "game/core/Tunable.h"

namespace Tower {

// What every gun of its kind shares (the towers' guns, the castle's cannons): the gun fields of
// the "Tower" and "Cannon" objects of scene/invasion.json, declared once in Table(); a gun derives
// from it and is tuned by copying it whole.
struct GunTuning {
  float projVelocity;
  float shotDistance;
  float arcPeak;
  float cooldownTime;
  int basePower;
  int startProjectilesCount;

  GunTuning();
  static std::span<const Common::Tunable<GunTuning>> Table();
};

}  // namespace Tower

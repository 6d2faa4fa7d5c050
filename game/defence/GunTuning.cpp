/*
 * Declares the values shared by guns of one kind; the constructor fills a new gun from the same
 * rows.
 */
#include "game/defence/GunTuning.h"

namespace Tower {

// Fields have no other initial value, so each new one needs a row in Table().
GunTuning::GunTuning() {
  Common::Tunable<GunTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<GunTuning>> GunTuning::Table() {
  using T = Common::Tunable<GunTuning>;
  // Static, so the span handed out never dangles. The speed's lower limit is above zero because
  // BallisticSolver finds no flight time for a resting shell and a resting target. With the
  // default basePower, level 3 hits for 5 + 3 = 8.
  static const T table[] = {
      {"projVelocity",
       &GunTuning::projVelocity,
       10,
       {0.1f, 100.0f},
       "units/s",
       "shell speed across the ground"},
      {"shotDistance",
       &GunTuning::shotDistance,
       5,
       {0, 100.0f},
       "units",
       "search range: the nearest living enemy this close is the target"},
      {"arcPeak",
       &GunTuning::arcPeak,
       5,
       {0, 100.0f},
       "units",
       "the shell's arc peaks this high above the higher of muzzle and impact"},
      {"cooldownTime",
       &GunTuning::cooldownTime,
       1,
       {0, 60.0f},
       "seconds",
       "between two volleys (a castle cannon adds up to 0.1 either way)"},
      {"basePower",
       &GunTuning::basePower,
       5,
       {0, 1000000},
       "",
       "a shell's damage at level 0; each level adds 1"},
      {"startProjectilesCount",
       &GunTuning::startProjectilesCount,
       3,
       {0, 64},
       "",
       "shells in the gun's pool (it never grows)"},
  };
  return table;
}

}  // namespace Tower

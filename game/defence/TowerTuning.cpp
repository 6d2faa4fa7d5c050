/*
 * Holds a tower's defaults, and the ranges of its numbers, in one table that the constructor
 * applies to each new object.
 */
#include "game/defence/TowerTuning.h"

namespace Tower {

TowerTuning::TowerTuning() {
  Common::Tunable<TowerTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<TowerTuning>> TowerTuning::Table() {
  using T = Common::Tunable<TowerTuning>;
  // Static because the returned span only points at the entries, which must outlive the call.
  static const T table[] = {
      {"shakeTime", &TowerTuning::shakeTime, 0.2f, {0, 10.0f}, "seconds", "the upgrade shake"},
      {"MaxShots",
       &TowerTuning::MaxShots,
       10,
       {0, 1000000},
       "",
       "the shots figure on its bar (only shown)"},
      {"borderColor", &TowerTuning::borderColor, engine::Color::White(),
       "the upgrade ring while the hero stands in it"},
  };
  return table;
}

}  // namespace Tower

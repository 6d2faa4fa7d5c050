/*
 * Fills a new cell tuning from a one-entry table, which also gives the value's range and unit.
 */
#include "game/production/WHCellTuning.h"

namespace Factory {

WHCellTuning::WHCellTuning() {
  Common::Tunable<WHCellTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<WHCellTuning>> WHCellTuning::Table() {
  using T = Common::Tunable<WHCellTuning>;
  // Static, because the returned span only refers to these entries.
  static const T table[] = {
      {"CellShakeTime",
       &WHCellTuning::shakeTime,
       0.15f,
       {0, 60.0f},
       "seconds",
       "a warehouse block's pop-in shake and shrink-out"},
  };
  return table;
}

}  // namespace Factory

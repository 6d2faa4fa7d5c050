/*
 * Declares a workman's walking, arrival and timing values in one table, which the constructor
 * hands to SetDefaults so that a new tuning starts from the defaults listed there.
 */
#include "game/production/WorkmanTuning.h"

namespace Factory {

WorkmanTuning::WorkmanTuning() {
  Common::Tunable<WorkmanTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<WorkmanTuning>> WorkmanTuning::Table() {
  using T = Common::Tunable<WorkmanTuning>;
  // Static storage keeps the returned span valid after the call. HideSpeed's range starts at 0,
  // while the others start at 0.01 and so leave zero out.
  static const T table[] = {
      {"Speed", &WorkmanTuning::workmanBaseSpeed, 5, {0.01f, 100.0f}, "units/s", "walking speed"},
      {"StoppingDistance",
       &WorkmanTuning::stoppingDistance,
       0.2f,
       {0.01f, 10.0f},
       "units",
       "he has arrived at a node this close to it"},
      {"StoppingReleaseDistance",
       &WorkmanTuning::stoppingReleaseDistance,
       1.5f,
       {0.01f, 10.0f},
       "units",
       "he has arrived at the unloading point this close to it"},
      {"HideSpeed",
       &WorkmanTuning::hideSpeed,
       0.3f,
       {0, 60.0f},
       "seconds",
       "to scale in when he appears and out when he goes home"},
      {"ReleaseSpeed",
       &WorkmanTuning::releaseSpeed,
       0.3f,
       {0.01f, 60.0f},
       "seconds",
       "between two unloading ticks"},
  };
  return table;
}

}  // namespace Factory

/*
 * Declares a shell's trigger sizes and blast timing, and starts each new shell on those defaults.
 */
#include "game/defence/ShellTuning.h"

namespace Tower {

ShellTuning::ShellTuning() {
  Common::Tunable<ShellTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<ShellTuning>> ShellTuning::Table() {
  using T = Common::Tunable<ShellTuning>;
  // Both times count from the blast: by default the wide radius ends after 0.05 s and the shell is
  // free after 1 s, which leaves 0.95 s for the trail to fade.
  static const T table[] = {
      {"explosionProjRadius",
       &ShellTuning::explosionProjRadius,
       1.2f,
       {0.01f, 100.0f},
       "units",
       "trigger radius in the blast"},
      {"normalProjRadius",
       &ShellTuning::normalProjRadius,
       0.25f,
       {0.01f, 100.0f},
       "units",
       "trigger radius in flight"},
      {"explosionTime",
       &ShellTuning::explosionTime,
       0.05f,
       {0, 10.0f},
       "seconds",
       "the blast radius lasts"},
      {"trailTime",
       &ShellTuning::trailTime,
       1,
       {0, 10.0f},
       "seconds",
       "from the blast until the shell is free again"},
  };
  return table;
}

}  // namespace Tower

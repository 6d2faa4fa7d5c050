/*
 * Declares the tuning values of the HUD counters in a table, with their defaults, ranges, units
 * and descriptions. The constructor fills the fields from that table, since they have no
 * initialisers of their own.
 */
#include "game/resources/ResourceViewerTuning.h"

#include "game/ui/ScreenTimes.h"

namespace ResourcesCode {

ResourceViewerTuning::ResourceViewerTuning() {
  Common::Tunable<ResourceViewerTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<ResourceViewerTuning>> ResourceViewerTuning::Table() {
  using T = Common::Tunable<ResourceViewerTuning>;
  // Static, because the returned span only points at the entries.
  static const T table[] = {
      {"OffsetTime",
       &ResourceViewerTuning::offsetTime,
       0.3f,
       {0, UserInterface::kLongestScreenTime},
       "seconds",
       "a counter's slide in or out"},
      {"NormalPositionX",
       &ResourceViewerTuning::normalPositionX,
       150,
       {0, 4000.0f},
       "canvas units",
       "a counter's x when shown; hidden, it stands at the negative"},
  };
  return table;
}

}  // namespace ResourcesCode

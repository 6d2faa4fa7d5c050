/*
 * Gives the loading panel's fill time its default of 2 seconds and its allowed range from a single
 * table, shared by the constructor and the screens' file reader.
 */
#include "game/ui/PromoTuning.h"

#include "game/ui/ScreenTimes.h"

namespace UserInterface {

PromoTuning::PromoTuning() {
  Common::Tunable<PromoTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<PromoTuning>> PromoTuning::Table() {
  using T = Common::Tunable<PromoTuning>;
  static const T table[] = {
      {"FillingTime",
       &PromoTuning::fillingTime,
       2,
       {0, kLongestScreenTime},
       "seconds",
       "how long the loading bar fills before the save game loads"},
  };
  return table;
}

}  // namespace UserInterface

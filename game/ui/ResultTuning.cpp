/*
 * Gives the play-again button's delay its default of 1.5 seconds and its allowed range from a
 * single table, shared by the constructor and the screens' file reader.
 */
#include "game/ui/ResultTuning.h"

#include "game/ui/ScreenTimes.h"

namespace UserInterface {

ResultTuning::ResultTuning() {
  Common::Tunable<ResultTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<ResultTuning>> ResultTuning::Table() {
  using T = Common::Tunable<ResultTuning>;
  static const T table[] = {
      {"InteractDelay",
       &ResultTuning::interactDellay,
       1.5f,
       {0, kLongestScreenTime},
       "seconds",
       "how long the play-again button stays disabled"},
  };
  return table;
}

}  // namespace UserInterface

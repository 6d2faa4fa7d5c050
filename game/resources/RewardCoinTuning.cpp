/*
 * Holds the coin tuning as one static table of name, field, default, range, unit and meaning, from
 * which the constructor fills a new object.
 */
#include "game/resources/RewardCoinTuning.h"

namespace ResourcesCode {

RewardCoinTuning::RewardCoinTuning() {
  Common::Tunable<RewardCoinTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<RewardCoinTuning>> RewardCoinTuning::Table() {
  using T = Common::Tunable<RewardCoinTuning>;
  // Static, since the returned span only points at these rows. The fields have no initialisers, so
  // one without a row would start indeterminate.
  static const T table[] = {
      {"durationCoinUp",
       &RewardCoinTuning::durationCoinUp,
       0.3f,
       {0.01f, 10.0f},
       "seconds",
       "the jump out of the source"},
      {"rotationDellay",
       &RewardCoinTuning::rotationDellay,
       1,
       {0.05f, 10.0f},
       "seconds",
       "one spin"},
      {"jumpPower",
       &RewardCoinTuning::jumpPower,
       5,
       {0, 100.0f},
       "units",
       "height of the jump out"},
      {"timeToHide",
       &RewardCoinTuning::timeToHide,
       2,
       {0, 60.0f},
       "seconds",
       "before it chases the hero"},
  };
  return table;
}

}  // namespace ResourcesCode

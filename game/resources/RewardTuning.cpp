/*
 * Gives the pool size its default of 20 from a one-row table, which also carries the range 0 to
 * 1000.
 */
#include "game/resources/RewardTuning.h"

namespace ResourcesCode {

RewardTuning::RewardTuning() {
  Common::Tunable<RewardTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<RewardTuning>> RewardTuning::Table() {
  using T = Common::Tunable<RewardTuning>;
  // Static because the returned span points into it.
  static const T table[] = {
      {"startCountPool",
       &RewardTuning::startCountPool,
       20,
       {0, 1000},
       "",
       "coins made ahead: this many + 1 (the pool never grows)"},
  };
  return table;
}

}  // namespace ResourcesCode

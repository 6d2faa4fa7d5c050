/*
 * Gives the splash label pool its defaults, 15 labels and a merge distance of 1.5 units, and their
 * allowed ranges, both of which include 0, from a table shared with the file reader.
 */
#include "game/ui/SplashPoolTuning.h"

namespace UserInterface {

SplashPoolTuning::SplashPoolTuning() {
  Common::Tunable<SplashPoolTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<SplashPoolTuning>> SplashPoolTuning::Table() {
  using T = Common::Tunable<SplashPoolTuning>;
  static const T table[] = {
      {"PoolSize",
       &SplashPoolTuning::poolSize,
       15,
       {0, 1000},
       "",
       "labels made at start (more are made when all are busy)"},
      {"MergeRadius",
       &SplashPoolTuning::mergeRadius,
       1.5f,
       {0, 100.0f},
       "units",
       "an amount shown this near a label still showing one of its kind adds to it"},
  };
  return table;
}

}  // namespace UserInterface

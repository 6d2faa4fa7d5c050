/*
 * Describes the tile's tunable values in one table, from which the constructor also takes their
 * defaults, so a default is written in one place.
 */
#include "game/world/HexTuning.h"

namespace Environment {

HexTuning::HexTuning() {
  Common::Tunable<HexTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<HexTuning>> HexTuning::Table() {
  using T = Common::Tunable<HexTuning>;
  // Static because the returned span refers to it after the call.
  static const T table[] = {
      T{"TutorialBlink", &HexTuning::tutorialStepGradient, engine::Color::White(),
        engine::Color::White(),
        "a tile a tutorial step points at blinks from the first to the second"}
          .Required()
          .PairProblem("must hold two colours (from and to)"),
  };
  return table;
}

}  // namespace Environment

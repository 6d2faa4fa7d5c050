/*
 * Declares the castle's tunable values in one table, from which the constructor also takes the
 * defaults.
 */
#include "game/defence/CastleTuning.h"

namespace Castle {

// The header gives the fields no initial values, so they get them from the table. A number added
// to the struct without a row would be left indeterminate.
CastleTuning::CastleTuning() {
  Common::Tunable<CastleTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<CastleTuning>> CastleTuning::Table() {
  using T = Common::Tunable<CastleTuning>;
  // Built on the first call and kept for the whole run, so the returned span stays valid. A
  // number's row reads: name, field, default, range, unit, description.
  static const T table[] = {
      T{"baseHP",
        &CastleTuning::baseHP,
        150,
        {1, 1000000},
        "",
        "hit points at level 0 (refilled at every invasion)"}
          .Required(),
      T{"additionalHP",
        &CastleTuning::additionalHP,
        20,
        {0, 1000000},
        "",
        "hit points added per level"}
          .Required(),
      {"shakeTime", &CastleTuning::shakeTime, 0.2f, {0, 10.0f}, "seconds", "the upgrade shake"},
      {"gradientIntensity",
       &CastleTuning::gradientIntensity,
       1,
       {0.05f, 60.0f},
       "seconds",
       "one pass of the tutorial's highlight"},
      {"borderColor", &CastleTuning::borderColor, engine::Color::White(),
       "the upgrade ring while the hero stands in it"},
      {"TutorialColors",
       &CastleTuning::tutorialStepGradient,
       engine::Color::White(),
       {1.0f, 0.84f, 0.2f, 1},
       "the tutorial's highlight: one pass from the first colour to the second"},
  };
  return table;
}

}  // namespace Castle

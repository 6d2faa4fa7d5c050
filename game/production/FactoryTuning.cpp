/*
 * Declares the factories' shared tuning as one table of rows, each tying a key of the file to a
 * field with its default, range, unit and description. The constructor fills a new object from
 * that table, and the layout reader goes through the same rows to read the file, so a field is
 * added by declaring it and giving it a row.
 */
#include "game/production/FactoryTuning.h"

namespace Factory {

FactoryTuning::FactoryTuning() {
  // The fields have no initialisers of their own, so a field without a row would be left unset
  // here.
  Common::Tunable<FactoryTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<FactoryTuning>> FactoryTuning::Table() {
  using T = Common::Tunable<FactoryTuning>;
  // Static, because the returned span only refers to the rows and must outlive the call. With the
  // defaults of 3 by 3 cells a layer holds 9.
  static const T table[] = {
      {"CellsDistance",
       &FactoryTuning::cellsDistance,
       0.7f,
       {0.01f, 5.0f},
       "units",
       "spacing of the warehouse cells"},
      {"CellsInRow", &FactoryTuning::cellsInRow, 3, {1, 20}, "", "cells along the grid's x axis"},
      {"CellsInColumn",
       &FactoryTuning::cellsInColumn,
       3,
       {1, 20},
       "",
       "cells along the grid's z axis; a full layer adds a layer on top"},
      {"TakeDistance",
       &FactoryTuning::takeDistance,
       3,
       {0.1f, 20.0f},
       "units",
       "the hand-over goes on while the hero stays this close to the take-off spot"},
      {"TakeSpeed",
       &FactoryTuning::takeSpeed,
       0.3f,
       {0.01f, 60.0f},
       "seconds",
       "between two hand-over ticks (batches of 1, 2, 4, ...)"},
      {"ShakeTime", &FactoryTuning::shakeTime, 0.2f, {0, 60.0f}, "seconds", "the upgrade shake"},
      {"BorderColor", &FactoryTuning::borderColor, engine::Color::White(),
       "the take-off ring while the hero is at the bar"},
      {"TutorialGradient", &FactoryTuning::tutorialStepGradient,
       "the tutorial's pulse on the factory: from the first colour to the second"},
      {"GradientIntensity",
       &FactoryTuning::gradientIntensity,
       1,
       {0.01f, 60.0f},
       "seconds",
       "one pass of the tutorial's pulse"},
      {"SpinDegrees",
       &FactoryTuning::spinDegrees,
       720,
       {-3600.0f, 3600.0f},
       "degrees",
       "the moving part's spin about its z axis on every delivery"},
  };
  return table;
}

}  // namespace Factory

#pragma once

#include <span>

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "game/core/Tunable.h"

namespace Factory {

// What every factory shares: the tuning of the "Factory" object of scene/production.json. The
// layout reads it, a factory derives from it and is tuned by copying it whole; defaults, ranges
// and the reference's lines are declared once, in Table().
struct FactoryTuning {
  float shakeTime;
  float cellsDistance;
  int cellsInRow;
  int cellsInColumn;
  float takeDistance;
  float takeSpeed;
  engine::Color borderColor;
  engine::Gradient tutorialStepGradient;
  float gradientIntensity;
  // The moving part's spin on every delivery, about its z axis.
  float spinDegrees;

  FactoryTuning();
  static std::span<const Common::Tunable<FactoryTuning>> Table();
};

}  // namespace Factory

#pragma once

#include <span>

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "game/core/Tunable.h"

namespace Castle {

// What the castle's kind says: the tuning of the "Castle" object of scene/invasion.json, declared
// once in Table(); the castle derives from it and is tuned by copying it whole.
struct CastleTuning {
  int baseHP;
  int additionalHP;
  float shakeTime;
  float gradientIntensity;
  engine::Color borderColor;
  engine::Gradient tutorialStepGradient;

  CastleTuning();
  static std::span<const Common::Tunable<CastleTuning>> Table();
};

}  // namespace Castle

#pragma once

#include <span>

#include "game/core/Tunable.h"

namespace UserInterface {

// The info splashes' pool: from the "Splash" object of scene/screens.json, declared once in
// Table(); the splash controller derives from it and is tuned by copying it whole.
struct SplashPoolTuning {
  int poolSize;
  // World units within which an amount adds to a label still showing one (0: only at the same
  // point).
  float mergeRadius;

  SplashPoolTuning();
  static std::span<const Common::Tunable<SplashPoolTuning>> Table();
};

}  // namespace UserInterface

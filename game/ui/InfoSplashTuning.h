#pragma once

#include <span>

#include "game/core/Tunable.h"

namespace UserInterface {

// What every info splash shares: from the "Splash" object of scene/screens.json, declared once
// in Table(); a splash derives from it and is tuned by copying it whole.
struct InfoSplashTuning {
  float splashShowTime;
  // World units the label rises over its show.
  float rise;

  InfoSplashTuning();
  static std::span<const Common::Tunable<InfoSplashTuning>> Table();
};

}  // namespace UserInterface

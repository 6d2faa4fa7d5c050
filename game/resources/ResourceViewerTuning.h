#pragma once

#include <span>

#include "game/core/Tunable.h"

namespace ResourcesCode {

// What every HUD resource counter shares: the "Counters" object of scene/screens.json, declared
// once in Table(); a counter derives from it and is tuned by copying it whole.
struct ResourceViewerTuning {
  float offsetTime;
  float normalPositionX;

  ResourceViewerTuning();
  static std::span<const Common::Tunable<ResourceViewerTuning>> Table();
};

}  // namespace ResourcesCode

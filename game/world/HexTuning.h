#pragma once

#include <span>

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "game/core/Tunable.h"

namespace Environment {

// What every tile shares: from the "Tile" object of scene/looks.json, declared once in Table();
// a tile's controller derives from it and is tuned by copying it whole.
struct HexTuning {
  // The tutorial highlight: the zone image's colour runs through it while the tile is the
  // target.
  engine::Gradient tutorialStepGradient;

  HexTuning();
  static std::span<const Common::Tunable<HexTuning>> Table();
};

}  // namespace Environment

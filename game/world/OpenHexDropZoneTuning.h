#pragma once

#include <span>

#include "engine/core/Color.h"
#include "game/core/Tunable.h"

namespace Environment {

// What every payment zone shares: from the "PaymentZone" object of scene/looks.json, declared
// once in Table(); a zone derives from it and is tuned by copying it whole.
struct OpenHexDropZoneTuning {
  engine::Color borderColor;

  OpenHexDropZoneTuning();
  static std::span<const Common::Tunable<OpenHexDropZoneTuning>> Table();
};

}  // namespace Environment

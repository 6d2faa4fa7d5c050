#pragma once

#include <span>
#include <string>

#include "game/core/Tunable.h"

namespace UserInterface {

// What the result panel is tuned with: the "Result" object of scene/screens.json, declared once
// in Table(); the panel derives from it and is tuned by copying it whole.
struct ResultTuning {
  float interactDellay;

  ResultTuning();
  static std::span<const Common::Tunable<ResultTuning>> Table();
};

}  // namespace UserInterface

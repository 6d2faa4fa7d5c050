#pragma once

#include <span>

#include "game/core/Tunable.h"

namespace ResourcesCode {

// The reward controller's tuning, read from the "RewardCoin" object of scene/invasion.json and
// declared once in Table(); the controller derives from it and is tuned by copying it whole.
struct RewardTuning {
  int startCountPool;

  RewardTuning();
  static std::span<const Common::Tunable<RewardTuning>> Table();
};

}  // namespace ResourcesCode

#pragma once

#include <span>

#include "game/core/Tunable.h"

namespace ResourcesCode {

// What every reward coin shares: the tuning of the "RewardCoin" object of scene/invasion.json,
// declared once in Table(); a coin derives from it and is tuned by copying it whole.
struct RewardCoinTuning {
  float durationCoinUp;
  float rotationDellay;
  float jumpPower;
  float timeToHide;

  RewardCoinTuning();
  static std::span<const Common::Tunable<RewardCoinTuning>> Table();
};

}  // namespace ResourcesCode

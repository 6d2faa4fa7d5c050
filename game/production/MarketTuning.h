#pragma once

#include <span>

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "game/core/Tunable.h"

namespace Market {

// What every market shares: the tuning of the "Market" object of scene/production.json, declared
// once in Table(); a market derives from it and is tuned by copying it whole.
struct MarketTuning {
  float takeDistance;
  float takeSpeed;
  int maxFlightsPerSale;
  engine::Color borderColor;
  engine::Gradient tutorialStepGradient;
  float gradientIntensity;

  MarketTuning();
  static std::span<const Common::Tunable<MarketTuning>> Table();
};

}  // namespace Market

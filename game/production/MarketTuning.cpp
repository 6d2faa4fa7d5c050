/*
 * Holds the market's tuning as a table of keys, fields, defaults and ranges. The constructor takes
 * the defaults from it and the layout reader takes the keys and limits, so both stay in agreement.
 */
#include "game/production/MarketTuning.h"

namespace Market {

MarketTuning::MarketTuning() {
  // Runs as the base part of a market is built, before any tuning is copied over it.
  Common::Tunable<MarketTuning>::SetDefaults(Table(), *this);
}

std::span<const Common::Tunable<MarketTuning>> MarketTuning::Table() {
  using T = Common::Tunable<MarketTuning>;
  // Static, so the span handed out stays valid after the call. The lower limit of 1 on
  // MaxFlightsPerSale keeps at least one piece flying per sale.
  static const T table[] = {
      {"TakeDistance",
       &MarketTuning::takeDistance,
       3,
       {0.1f, 20.0f},
       "units",
       "trading goes on while the hero stays this close to the trading spot"},
      {"TakeSpeed",
       &MarketTuning::takeSpeed,
       0.3f,
       {0.01f, 60.0f},
       "seconds",
       "between two sales (batches of 1, 2, 4, ...)"},
      {"MaxFlightsPerSale",
       &MarketTuning::maxFlightsPerSale,
       20,
       {1, 1000},
       "",
       "pieces flown for one sale at most (every unit is still sold and paid)"},
      {"BorderColor", &MarketTuning::borderColor, engine::Color::White(),
       "the trading ring while the hero trades"},
      {"TutorialGradient", &MarketTuning::tutorialStepGradient,
       "the tutorial's pulse on the market: from the first colour to the second"},
      {"GradientIntensity",
       &MarketTuning::gradientIntensity,
       1,
       {0.01f, 60.0f},
       "seconds",
       "one pass of the tutorial's pulse"},
  };
  return table;
}

}  // namespace Market

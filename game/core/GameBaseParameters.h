#pragma once

#include <vector>

#include "engine/core/Color.h"

namespace Common {

// Day-cycle timing, market price multipliers, building tint colours and rate-us timing. One record
// lives inside GameStorage; the defaults are those of a new record.
struct GameBaseParameters {
  // The shortest period or invasion and the shortest time between two enemies the catalogue may
  // ask for (the spawn interval never goes below the latter, whatever the day).
  static constexpr float kShortestPhase = 1.0f;
  static constexpr float kShortestSpawnInterval = 0.1f;

  int CoastBaseResource = 1;               // market multiplier of an ordinary resource
  int CoastBonusResource = 3;              // market multiplier of the resource of the day
  float PeriodDuration = 180.0f;           // seconds of the peaceful period of a day
  float InvasionDuration = 60.0f;          // seconds of the invasion of a day
  float BaseTimeBetweenEnemies = 3.0f;     // spawn interval on day 0
  float MinimumTimeBetweenEnemies = 0.2f;  // lower bound of the spawn interval
  std::vector<engine::Color> GradeColors;  // building tint by level
  int PlayerLevelToRateUs = 1;             // read by nothing
  int ReRateUsDelta = 259200;              // seconds between two rate-us prompts (3 days)
  int PlayerLevelToInterstitial = 2;       // read by nothing

  // The tint of a building at `level`: GradeColors[level mod count]. White when the list is
  // empty (the loader rejects such an asset, so this only guards hand-made records).
  engine::Color GradeColor(int level) const;
};

}  // namespace Common

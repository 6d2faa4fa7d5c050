/*
 * Rewrites the status line only when a shown value has changed since the last write. Game time is
 * compared in whole tenths, so 12.34 s becomes 123 and shows as 12.3. The remembered values start
 * at -1, which makes the first update write the line; `look` must be set by then if `text` is.
 */
#include "game/ads/OrvanTestStatus.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Scene.h"
#include "engine/ui/UiText.h"
#include "game/ads/OrvanAdSettings.h"

namespace OrvanAdManager {

void OrvanTestStatus::Update() {
  const engine::Time& time = GetScene().GetTime();
  const long tenths = std::lround(time.GameTime() * 10);
  if (!text ||
      (tenths == shownTenths_ && time.TimeScale() == shownScale_ && rewards == shownRewards_)) {
    return;
  }
  shownTenths_ = tenths;
  shownScale_ = time.TimeScale();
  shownRewards_ = rewards;
  char numbers[3][32];
  std::snprintf(numbers[0], sizeof numbers[0], "%.1f", static_cast<double>(tenths) / 10);
  std::snprintf(numbers[1], sizeof numbers[1], "%g", static_cast<double>(shownScale_));
  std::snprintf(numbers[2], sizeof numbers[2], "%d", rewards);
  text->SetText(look->gameTime + " " + numbers[0] + " " + look->seconds + " · " + look->timeScale +
                " " + numbers[1] + " · " + look->coins + " " + numbers[2]);
}

}  // namespace OrvanAdManager

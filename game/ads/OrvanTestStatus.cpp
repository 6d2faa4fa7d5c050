#include "game/ads/OrvanTestStatus.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/Scene.h"
#include "engine/ui/UiText.h"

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
  char line[160];
  std::snprintf(line, sizeof line, "游戏时间 %.1f 秒 · 时间缩放 %g · 奖励金币 %d",
                static_cast<double>(tenths) / 10, static_cast<double>(shownScale_), rewards);
  text->SetText(line);
}

}  // namespace OrvanAdManager

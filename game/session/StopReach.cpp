#include "game/session/StopReach.h"

#include <cmath>

namespace Common {

float StopReach::OnGround(float triggerRadius, float heroRadius) {
  // The spheres touch when their centres are triggerRadius + heroRadius apart; the hero's centre
  // stands heroRadius above the stop's.
  const float touch = triggerRadius + heroRadius;
  return std::sqrt(touch * touch - heroRadius * heroRadius);
}

}  // namespace Common

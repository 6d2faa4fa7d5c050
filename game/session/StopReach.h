#pragma once

namespace Common {

// Where a stop serves the hero. A stop's trigger is a sphere standing on the ground at the stop;
// the hero's mover is a sphere of his radius resting on the ground, so the trigger reports him
// while his centre is within `OnGround` of the stop along the ground. The stop's ring is drawn
// exactly that wide: what the player sees and what serves him come from one number, the
// trigger's radius.
class StopReach {
 public:
  // How far from the stop's centre, along the ground, the hero's centre is still served.
  static float OnGround(float triggerRadius, float heroRadius);
  // The ring's size across.
  static float RingAcross(float triggerRadius, float heroRadius) {
    return 2 * OnGround(triggerRadius, heroRadius);
  }
};

}  // namespace Common

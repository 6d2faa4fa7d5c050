#pragma once

namespace UserInterface {

// What every HUD button and toggle does when pressed: the ButtonClick sound and a 30 ms pulse.
class ButtonFeedback {
 public:
  static void Play();
};

}  // namespace UserInterface

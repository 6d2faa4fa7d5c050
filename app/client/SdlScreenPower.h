#pragma once

#include "engine/platform/ScreenPower.h"

// Keeps the desktop's screen saver away while the game asks for the screen to stay on.
class SdlScreenPower : public engine::ScreenPower {
 public:
  void KeepScreenOn(bool on) override;
};

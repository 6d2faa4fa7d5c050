#include <gtest/gtest.h>

#include "engine/platform/NullVibration.h"
#include "engine/scene/Scene.h"
#include "game/effects/VibrationController.h"
#include "game/effects/VibrationLink.h"

namespace {

using Effects::VibrationController;

// Pulses go to the scene's service while the switch is on; none while it is off or once the
// scene that lent the service is gone. Cancelling ignores the switch.
TEST(VibrationController, PulsesGoToTheScenesServiceWhileTheSwitchIsOn) {
  engine::NullVibration pad;
  {
    engine::Scene scene;
    scene.Build("Vibration", [&](engine::SceneObject& root) {
      root.AddComponent<Effects::VibrationLink>(&pad);
    });
    VibrationController::Vibrate(VibrationController::kBookingPulseMs);
    VibrationController::SetCanVibration(false);
    VibrationController::Vibrate(30);
    VibrationController::Cancel();
    VibrationController::SetCanVibration(true);
    EXPECT_TRUE(VibrationController::HasVibrator());
  }
  VibrationController::Vibrate(30);
  EXPECT_FALSE(VibrationController::HasVibrator());
  EXPECT_EQ(pad.Pulses(), (std::vector<int64_t>{30}));
  EXPECT_EQ(pad.Cancels(), 1);
}

// The desktop answers what it has: no Android, and a vibrator only when its service has one.
TEST(VibrationController, TheDesktopAnswersWhatItHas) {
  EXPECT_FALSE(VibrationController::isAndroid());
  engine::NullVibration none(false);
  engine::Scene scene;
  scene.Build("Vibration",
              [&](engine::SceneObject& root) { root.AddComponent<Effects::VibrationLink>(&none); });
  EXPECT_FALSE(VibrationController::HasVibrator());
}

}  // namespace

/*
 * Keeps a vibration service and an on/off switch for each scene and passes pulses to that service.
 * Use and Service work on the scene they are given; the switch, Vibrate, Cancel and HasVibrator
 * work on the active one.
 */
#include "game/effects/VibrationController.h"

#include "engine/platform/PlatformKind.h"
#include "engine/platform/Vibration.h"
#include "engine/scene/PerScene.h"

namespace Effects {

VibrationController::Link& VibrationController::Active() {
  return engine::PerScene<Link>::Active();
}

bool VibrationController::CanVibration() {
  return Active().canVibration;
}

void VibrationController::SetCanVibration(bool on) {
  Active().canVibration = on;
}

void VibrationController::Use(engine::Scene& scene, engine::Vibration* service) {
  engine::PerScene<Link>::Of(scene).vibrator = service;
}

engine::Vibration* VibrationController::Service(engine::Scene& scene) {
  return engine::PerScene<Link>::Of(scene).vibrator;
}

bool VibrationController::HasVibrator() {
  const Link& link = Active();
  return link.vibrator != nullptr && link.vibrator->HasVibrator();
}

bool VibrationController::isAndroid() {
  return engine::PlatformKind::IsAndroid();
}

void VibrationController::Vibrate(int64_t milliseconds) {
  const Link& link = Active();
  // A length of zero or less is dropped here, so callers may pass a computed duration unchecked.
  if (link.canVibration && link.vibrator != nullptr && milliseconds > 0) {
    link.vibrator->Vibrate(milliseconds);
  }
}

void VibrationController::Cancel() {
  // The switch is not consulted, so a pulse begun before it went off can still be stopped.
  if (engine::Vibration* vibrator = Active().vibrator) {
    vibrator->Cancel();
  }
}

}  // namespace Effects

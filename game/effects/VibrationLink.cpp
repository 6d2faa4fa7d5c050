/*
 * Registers a vibration service for its scene on Awake and withdraws it on destruction.
 */
#include "game/effects/VibrationLink.h"

#include "game/effects/VibrationController.h"

namespace Effects {

void VibrationLink::Awake() {
  VibrationController::Use(GetScene(), service_);
}

void VibrationLink::OnDestroy() {
  // A service that has since replaced this one stays registered.
  if (VibrationController::Service(GetScene()) == service_) {
    VibrationController::Use(GetScene(), nullptr);
  }
}

}  // namespace Effects

/*
 * Registers its service on waking and withdraws it when destroyed.
 */
#include "game/effects/VibrationLink.h"

#include "game/effects/VibrationController.h"

namespace Effects {

void VibrationLink::Awake() {
  VibrationController::Use(service_);
}

void VibrationLink::OnDestroy() {
  // Another link may have registered a different service since; that one stays.
  if (VibrationController::Service() == service_) {
    VibrationController::Use(nullptr);
  }
}

}  // namespace Effects

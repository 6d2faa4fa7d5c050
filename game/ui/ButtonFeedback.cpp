/*
 * Raises the click sound only when its channel has a subscriber, then vibrates in either case, so
 * a silent game still pulses.
 */
#include "game/ui/ButtonFeedback.h"

#include "game/effects/SoundManager.h"
#include "game/effects/VibrationController.h"

namespace UserInterface {

void ButtonFeedback::Play() {
  using SoundManagerCode::SoundManager;
  if (SoundManager::PlaySomeSoundOnce.HasSubscribers()) {
    SoundManager::PlaySomeSoundOnce.Raise(SoundManagerCode::SoundType::ButtonClick);
  }
  Effects::VibrationController::Vibrate(Effects::VibrationController::kBookingPulseMs);
}

}  // namespace UserInterface

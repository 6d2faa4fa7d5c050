/*
 * Shows and hides the stick's background on pointer events and, while enabled, ties one release
 * reaction to both period and tutorial starts.
 */
#include "game/player/FloatingJoystick.h"

#include "game/lifecycle/GameManager.h"

namespace PlayerCode {

using Common::GameManager;

void FloatingJoystick::Awake() {
  SetBackgroundVisible(false);
}

void FloatingJoystick::OnEnable() {
  Joystick::OnEnable();
  GameManager::StartPeriodAction.Subscribe<&FloatingJoystick::StartPeriodReaction>(this);
  GameManager::StartTutorialAction.Subscribe<&FloatingJoystick::StartPeriodReaction>(this);
}

void FloatingJoystick::OnDisable() {
  GameManager::StartPeriodAction.Unsubscribe<&FloatingJoystick::StartPeriodReaction>(this);
  GameManager::StartTutorialAction.Unsubscribe<&FloatingJoystick::StartPeriodReaction>(this);
  Joystick::OnDisable();
  // A joystick disabled in mid-drag would otherwise leave its background on screen.
  SetBackgroundVisible(false);
}

void FloatingJoystick::OnPointerDown(const glm::vec2& position) {
  // Moved before it is shown, so it does not appear at the previous touch point.
  backgroundCenter = position;
  SetBackgroundVisible(true);
}

void FloatingJoystick::OnPointerUp() {
  SetBackgroundVisible(false);
  PointerUpAction.Raise();
}

}  // namespace PlayerCode

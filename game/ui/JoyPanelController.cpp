/*
 * Switches two separate objects: SwitchJoy turns the joystick's own object on or off, while period
 * and tutorial starts only turn its canvas on. Awake puts the joystick into the container, so it
 * has to run before anyone takes it from there.
 */
#include "game/ui/JoyPanelController.h"

#include "engine/input/Joystick.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "game/core/DependencyContainer.h"
#include "game/lifecycle/GameManager.h"

namespace UserInterface {

using Common::GameManager;

void JoyPanelController::Awake() {
  engine::Joystick* stick = joystick.Get();
  if (dependencyContainerSO != nullptr && stick != nullptr) {
    dependencyContainerSO->SetJoystick(&stick->Owner());
  }
  if (stick != nullptr) {
    stick->Owner().SetActive(false);
  }
  SwitchJoy.Subscribe<&JoyPanelController::SwitchJoyReaction>(this);
}

void JoyPanelController::OnEnable() {
  // No OnDisable takes these subscriptions back, so without the flag each further enabling would
  // subscribe again.
  if (subscribedToPeriods_) {
    return;
  }
  subscribedToPeriods_ = true;
  GameManager::StartPeriodAction.Subscribe<&JoyPanelController::PeriodReaction>(this);
  GameManager::StartTutorialAction.Subscribe<&JoyPanelController::PeriodReaction>(this);
}

void JoyPanelController::OnDestroy() {
  SwitchJoy.Unsubscribe<&JoyPanelController::SwitchJoyReaction>(this);
  // A controller destroyed before it was ever enabled has no period subscriptions to remove.
  if (subscribedToPeriods_) {
    GameManager::StartPeriodAction.Unsubscribe<&JoyPanelController::PeriodReaction>(this);
    GameManager::StartTutorialAction.Unsubscribe<&JoyPanelController::PeriodReaction>(this);
  }
}

void JoyPanelController::Update() {
  if (engine::Joystick* stick = joystick.Get()) {
    // Worked out anew on each update, so a change of the view needs no event of its own; at a
    // scale factor of 2, 110 units give a radius of 220.
    const engine::UiView& view = GetScene().Service<engine::UiEventSystem>().View();
    stick->backgroundRadius =
        radiusUnits *
        engine::UiCanvas::ScaleFactor(view, engine::UiCanvas::kDefaultReferenceResolution, 0.5f);
  }
}

void JoyPanelController::SwitchJoyReaction(bool status) {
  if (engine::Joystick* stick = joystick.Get()) {
    stick->Owner().SetActive(status);
  }
}

void JoyPanelController::PeriodReaction() {
  if (engine::SceneObject* canvas = joyCanvas.Get()) {
    canvas->SetActive(true);
  }
}

}  // namespace UserInterface

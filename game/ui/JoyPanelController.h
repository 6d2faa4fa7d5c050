#pragma once

#include "engine/core/Channel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Joystick;
}
namespace Common {
class DependencyContainer;
}

namespace UserInterface {

// Shows and hides the on-screen joystick with the HUD (SwitchJoy), shows the joystick's canvas
// at every period and tutorial start, and keeps the joystick's drawn size in step with the UI's
// scale (window size and the player's UI scale), as the rest of the HUD.
//
// Created: registers the joystick in the container, hides it and listens to SwitchJoy until
// destroyed. First enabled: listens to the period and tutorial starts, also until destroyed.
class JoyPanelController : public engine::Component {
 public:
  // true: show the joystick, false: hide it.
  static inline engine::Channel<bool> SwitchJoy;

  Common::DependencyContainer* dependencyContainerSO = nullptr;
  engine::Ref<engine::Joystick> joystick;
  engine::Ref<engine::SceneObject> joyCanvas;
  // The joystick's radius in canvas units of the 1920x1080 reference screen.
  float radiusUnits = 110;

  void SwitchJoyReaction(bool status);
  void PeriodReaction();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool subscribedToPeriods_ = false;
};

}  // namespace UserInterface

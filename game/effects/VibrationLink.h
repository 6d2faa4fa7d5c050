#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Vibration;
}

namespace Effects {

// Names the platform's vibration service to VibrationController for its scene, for as long as
// the scene lives, so no pulse goes to a service that is gone.
class VibrationLink : public engine::Component {
 public:
  explicit VibrationLink(engine::Vibration* service) : service_(service) {}

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Vibration* service_;
};

}  // namespace Effects

#pragma once

#include "game/enemy/IHaveBehaviour.h"

namespace Behaviour {

// One thing a state does to its unit every frame. Shared by every state and unit: no data.
class BehaviourAction {
 public:
  virtual ~BehaviourAction() = default;
  virtual void Act(IHaveBehaviour& controller) const = 0;
};

}  // namespace Behaviour

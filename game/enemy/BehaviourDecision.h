#pragma once

#include "game/enemy/IHaveBehaviour.h"

namespace Behaviour {

// A question a transition asks its unit. Shared by every state and unit: no data.
class BehaviourDecision {
 public:
  virtual ~BehaviourDecision() = default;
  virtual bool Decide(IHaveBehaviour& controller) const = 0;
};

}  // namespace Behaviour

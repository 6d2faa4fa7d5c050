#pragma once

#include "game/enemy/BehaviourAction.h"

namespace Behaviour::Actions {

// The unit stops where it is.
class EnemyStopAction final : public BehaviourAction {
 public:
  void Act(IHaveBehaviour& controller) const override { controller.Stop(); }
};

}  // namespace Behaviour::Actions

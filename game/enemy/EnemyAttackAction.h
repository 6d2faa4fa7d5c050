#pragma once

#include "game/enemy/BehaviourAction.h"

namespace Behaviour::Actions {

// The unit attacks its target.
class EnemyAttackAction final : public BehaviourAction {
 public:
  void Act(IHaveBehaviour& controller) const override { controller.Attack(); }
};

}  // namespace Behaviour::Actions

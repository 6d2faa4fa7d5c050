#pragma once

#include "game/enemy/BehaviourAction.h"

namespace Behaviour::Actions {

// The unit selects its target.
class EnemySelectTargetAction final : public BehaviourAction {
 public:
  void Act(IHaveBehaviour& controller) const override { controller.SelectTarget(); }
};

}  // namespace Behaviour::Actions

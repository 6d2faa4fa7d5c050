#pragma once

#include "game/enemy/BehaviourAction.h"

namespace Behaviour::Actions {

// The unit moves toward its target.
class EnemyMoveAction final : public BehaviourAction {
 public:
  void Act(IHaveBehaviour& controller) const override { controller.Move(); }
};

}  // namespace Behaviour::Actions

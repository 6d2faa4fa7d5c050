#pragma once

#include "game/enemy/BehaviourDecision.h"

namespace Behaviour::Decisions {

// Asks whether the unit can move.
class EnemyMoveDecision final : public BehaviourDecision {
 public:
  bool Decide(IHaveBehaviour& controller) const override { return controller.CanMove(); }
};

}  // namespace Behaviour::Decisions

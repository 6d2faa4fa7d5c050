#pragma once

#include "game/enemy/BehaviourDecision.h"

namespace Behaviour::Decisions {

// Asks whether the unit can attack.
class EnemyAttackDecision final : public BehaviourDecision {
 public:
  bool Decide(IHaveBehaviour& controller) const override { return controller.CanAttack(); }
};

}  // namespace Behaviour::Decisions

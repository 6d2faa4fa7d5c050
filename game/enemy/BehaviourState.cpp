#include "game/enemy/BehaviourState.h"

#include "game/enemy/BehaviourDecision.h"

namespace Behaviour {

void BehaviourState::UpdateState(IHaveBehaviour& controller) const {
  DoActions(controller);
  CheckTransitions(controller);
}

void BehaviourState::DoActions(IHaveBehaviour& controller) const {
  for (const BehaviourAction* action : actions_) {
    action->Act(controller);
  }
}

void BehaviourState::CheckTransitions(IHaveBehaviour& controller) const {
  // The list is this state's own, even when an earlier transition has moved the unit on.
  for (const BehaviourTransition& transition : transitions_) {
    const bool holds = transition.decision->Decide(controller);
    controller.TransitionToState(holds ? transition.trueState : transition.falseState);
  }
}

}  // namespace Behaviour

#pragma once

namespace Behaviour {

class BehaviourDecision;
class BehaviourState;

// A guarded edge of a state: go to trueState when the decision holds, else to falseState. A
// target that is the unit's remain state leaves the unit where it is. The loader sets all three.
struct BehaviourTransition {
  const BehaviourDecision* decision = nullptr;
  const BehaviourState* trueState = nullptr;
  const BehaviourState* falseState = nullptr;
};

}  // namespace Behaviour

#pragma once

namespace Behaviour {

class BehaviourState;

// A unit driven by a behaviour graph. It owns only a pointer to its current state; the graph's
// actions and decisions call these operations on it.
class IHaveBehaviour {
 public:
  virtual ~IHaveBehaviour() = default;

  // Enters `nextState` unless it is the unit's remain state.
  virtual void TransitionToState(const BehaviourState* nextState) = 0;
  virtual void SelectTarget() = 0;
  virtual void Move() = 0;
  virtual void Stop() = 0;
  virtual void Attack() = 0;
  virtual bool CanAttack() = 0;
  virtual bool CanMove() = 0;
};

}  // namespace Behaviour

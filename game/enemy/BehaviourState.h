#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/enemy/BehaviourAction.h"
#include "game/enemy/BehaviourTransition.h"

namespace Behaviour {

// A state of a behaviour graph: actions run every frame in list order, then every transition is
// evaluated in list order (each may move the unit, so the last one that leads somewhere other
// than the remain state decides the next state).
class BehaviourState {
 public:
  explicit BehaviourState(std::string name = {}) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  const std::vector<const BehaviourAction*>& Actions() const { return actions_; }
  const std::vector<BehaviourTransition>& Transitions() const { return transitions_; }
  void SetActions(std::vector<const BehaviourAction*> actions) { actions_ = std::move(actions); }
  void SetTransitions(std::vector<BehaviourTransition> transitions) {
    transitions_ = std::move(transitions);
  }

  // One update of `controller`: DoActions, then CheckTransitions.
  void UpdateState(IHaveBehaviour& controller) const;
  void DoActions(IHaveBehaviour& controller) const;
  void CheckTransitions(IHaveBehaviour& controller) const;

 private:
  std::string name_;
  std::vector<const BehaviourAction*> actions_;
  std::vector<BehaviourTransition> transitions_;
};

}  // namespace Behaviour

#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/enemy/BehaviourAction.h"
#include "game/enemy/BehaviourDecision.h"
#include "game/enemy/BehaviourState.h"

namespace Common {
class AssetReader;
}

namespace Behaviour {

// The enemies' behaviour graph as loaded from its file: the states with their actions and
// transitions, and the remain state (a marker never entered: a transition to it keeps the unit
// where it is). States live as long as the graph and never move, so units and enemy records hold
// plain pointers to them. The six node kinds are shared singletons.
class BehaviourGraph {
 public:
  BehaviourGraph() = default;
  BehaviourGraph(BehaviourGraph&&) = default;
  BehaviourGraph& operator=(BehaviourGraph&&) = default;
  BehaviourGraph(const BehaviourGraph&) = delete;
  BehaviourGraph& operator=(const BehaviourGraph&) = delete;

  // The state called `name`; null when there is none.
  const BehaviourState* FindState(std::string_view name) const;
  const BehaviourState* RemainState() const { return remainState_; }
  const std::vector<std::unique_ptr<BehaviourState>>& States() const { return states_; }

  // Adds a state (for graphs built in code); returns it for wiring.
  BehaviourState& AddState(std::string_view name);
  void SetRemainState(const BehaviourState* state) { remainState_ = state; }

  // The shared node of each kind by its class name ("EnemyMoveAction", ...); null if unknown.
  static const BehaviourAction* FindAction(std::string_view name);
  static const BehaviourDecision* FindDecision(std::string_view name);

  // A state that comes back to itself through states without actions whose transitions lead
  // on whatever their decisions say (a unit in it would never act); null when there is none.
  const BehaviourState* FindPassingCycle() const;

  // Reads the graph file ({"RemainState": "...", "States": [...]}). Transitions naming a missing
  // state, unknown action or decision names and passing cycles are reported.
  static BehaviourGraph Read(Common::AssetReader& file);

 private:
  // Where an action-less state sends its unit whatever the decisions say; null when nowhere.
  const BehaviourState* PassesTo(const BehaviourState& state) const;

  std::vector<std::unique_ptr<BehaviourState>> states_;
  const BehaviourState* remainState_ = nullptr;
};

}  // namespace Behaviour

/*
 * Builds a behaviour graph from its file in two passes, because a transition may name a state
 * written further down. The first pass creates the states with their actions and keeps the
 * transitions as names; the second turns those names into pointers. The remain state is looked up
 * next, and the search for passing cycles comes last because it needs both. Problems are reported
 * and reading goes on, so the returned graph can have null targets.
 */
#include "game/enemy/BehaviourGraph.h"

#include <array>
#include <string>
#include <utility>

#include "game/core/AssetReader.h"
#include "game/enemy/EnemyAttackAction.h"
#include "game/enemy/EnemyAttackDecision.h"
#include "game/enemy/EnemyMoveAction.h"
#include "game/enemy/EnemyMoveDecision.h"
#include "game/enemy/EnemySelectTargetAction.h"
#include "game/enemy/EnemyStopAction.h"

namespace Behaviour {

using Common::AssetReader;
using Common::EnumName;
using Common::Need;

namespace {

// States keep the addresses of these objects, which static storage holds valid for the whole run.
// They are const because every unit shares them.
const Actions::EnemySelectTargetAction kSelectTarget;
const Actions::EnemyMoveAction kMove;
const Actions::EnemyStopAction kStop;
const Actions::EnemyAttackAction kAttack;
const Decisions::EnemyMoveDecision kCanMove;
const Decisions::EnemyAttackDecision kCanAttack;

const std::array<EnumName<const BehaviourAction*>, 4> kActions{{
    {"EnemySelectTargetAction", &kSelectTarget},
    {"EnemyMoveAction", &kMove},
    {"EnemyStopAction", &kStop},
    {"EnemyAttackAction", &kAttack},
}};

const std::array<EnumName<const BehaviourDecision*>, 2> kDecisions{{
    {"EnemyMoveDecision", &kCanMove},
    {"EnemyAttackDecision", &kCanAttack},
}};

// A transition as written: the names, resolved once every state is known.
struct TransitionNames {
  const BehaviourDecision* decision = nullptr;
  std::string trueState;
  std::string falseState;
};

struct StateNames {
  std::size_t entry = 0;  // place in the file's list, from 0
  std::string name;
  std::vector<const BehaviourAction*> actions;
  std::vector<TransitionNames> transitions;
};

StateNames ReadState(AssetReader& entry) {
  StateNames state;
  entry.Text("Name", state.name, Need::Required, false);
  entry.EnumList("Actions", state.actions, kActions, Need::Optional);
  entry.List("Transitions", Need::Optional, "Decision", [&](AssetReader& edge, std::size_t) {
    TransitionNames transition;
    edge.Enum("Decision", transition.decision, kDecisions, Need::Required);
    edge.Text("TrueState", transition.trueState, Need::Required, false);
    edge.Text("FalseState", transition.falseState, Need::Required, false);
    state.transitions.push_back(std::move(transition));
  });
  return state;
}

}  // namespace

// The first match wins. AddState does not check for an equal name, so in a graph built in code a
// second state of that name cannot be found here.
const BehaviourState* BehaviourGraph::FindState(std::string_view name) const {
  for (const auto& state : states_) {
    if (state->Name() == name) {
      return state.get();
    }
  }
  return nullptr;
}

BehaviourState& BehaviourGraph::AddState(std::string_view name) {
  // Each state is allocated on its own, so when the vector grows only the owning pointers move and
  // pointers to earlier states stay valid.
  states_.push_back(std::make_unique<BehaviourState>(std::string(name)));
  return *states_.back();
}

const BehaviourAction* BehaviourGraph::FindAction(std::string_view name) {
  for (const auto& entry : kActions) {
    if (entry.name == name) {
      return entry.value;
    }
  }
  return nullptr;
}

const BehaviourDecision* BehaviourGraph::FindDecision(std::string_view name) {
  for (const auto& entry : kDecisions) {
    if (entry.name == name) {
      return entry.value;
    }
  }
  return nullptr;
}

BehaviourGraph BehaviourGraph::Read(AssetReader& file) {
  std::vector<StateNames> written;
  BehaviourGraph graph;
  file.List("States", Need::Required, "Name", [&](AssetReader& entry, std::size_t index) {
    StateNames state = ReadState(entry);
    state.entry = index;
    for (std::size_t i = 0; i < written.size(); ++i) {
      // Nameless entries are not compared, so two of them do not count as duplicates of each
      // other.
      if (!state.name.empty() && written[i].name == state.name) {
        // The stored file place is used because skipped duplicates shift the list. With entries A,
        // A, B, B the first B sits at written[1] but is entry 2 of the file, counted from 0.
        entry.Duplicate(state.name, written[i].entry);
        return;
      }
    }
    // Both lists grow together and a duplicate is added to neither, so written[s] and states_[s]
    // are the same state. The second pass relies on that.
    graph.AddState(state.name).SetActions(state.actions);
    written.push_back(std::move(state));
  });

  // Second pass: every target must name a state of the file.
  for (std::size_t s = 0; s < written.size(); ++s) {
    std::vector<BehaviourTransition> transitions;
    for (std::size_t t = 0; t < written[s].transitions.size(); ++t) {
      const TransitionNames& names = written[s].transitions[t];
      // Places are counted from 1 in messages: the second transition of the first state reads as
      // States entry 1, Transitions entry 2.
      const std::string where = "States entry " + std::to_string(written[s].entry + 1) + " (" +
                                AssetReader::Quote(written[s].name) + "): Transitions entry " +
                                std::to_string(t + 1);
      // A name that is not found gives a null target, which EnemyController::TransitionToState
      // ignores.
      BehaviourTransition transition{names.decision, graph.FindState(names.trueState),
                                     graph.FindState(names.falseState)};
      for (const std::string* target : {&names.trueState, &names.falseState}) {
        if (!target->empty() && graph.FindState(*target) == nullptr) {
          file.Errors().Add(file.File(), where,
                            "state " + AssetReader::Quote(*target) + " is not in \"States\"");
        }
      }
      transitions.push_back(transition);
    }
    graph.states_[s]->SetTransitions(std::move(transitions));
  }

  std::string remain;
  if (file.Text("RemainState", remain, Need::Required, false)) {
    graph.remainState_ = graph.FindState(remain);
    if (graph.remainState_ == nullptr) {
      file.FieldProblem("RemainState", AssetReader::Quote(remain) + " is not in \"States\"");
    }
  }
  // Must follow the remain state's lookup: PassesTo leaves out transitions to it, and without it a
  // state that merely stays put could look like a loop.
  if (const BehaviourState* looping = graph.FindPassingCycle()) {
    file.Errors().Add(file.File(), "States: " + AssetReader::Quote(looping->Name()) +
                                       " leads back to itself through states that do nothing "
                                       "and leave whatever their decisions say");
  }
  return graph;
}

// A state without actions whose transition leads to one state whatever the decision passes the
// unit straight on. Such states following each other round a loop hold the unit for ever
// without it doing anything.
const BehaviourState* BehaviourGraph::PassesTo(const BehaviourState& state) const {
  if (!state.Actions().empty()) {
    return nullptr;
  }
  const BehaviourState* next = nullptr;
  for (const BehaviourTransition& transition : state.Transitions()) {
    // Follows the order in which CheckTransitions applies the list. With both targets B in the
    // first transition, the remain state in the second and C in the third, the result is C.
    if (transition.trueState == transition.falseState && transition.trueState != nullptr &&
        transition.trueState != remainState_) {
      next = transition.trueState;  // the last one leading somewhere decides
    }
  }
  return next;
}

// Walks on from each state in turn until it returns to its start. With A to B, B to C and C to B,
// the walk from A never meets A and stops after four steps; the walk from B goes to C and back, so
// B is returned.
const BehaviourState* BehaviourGraph::FindPassingCycle() const {
  for (const auto& start : states_) {
    const BehaviourState* at = start.get();
    // A walk longer than the number of states has gone round a loop.
    for (size_t step = 0; at != nullptr && step <= states_.size(); ++step) {
      at = PassesTo(*at);
      if (at == start.get()) {
        return at;
      }
    }
  }
  return nullptr;
}

}  // namespace Behaviour

/*
 * Small behaviour graphs are run on a recording unit to pin down the order inside one update: the
 * state's actions first, then the decision of each transition, with the chosen target handed to
 * TransitionToState. The current state is kept in the unit, so many units can share one graph. Two
 * further tests cover the lookup of nodes by class name and the growth of enemy strength with the
 * days.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/enemy/BehaviourGraph.h"
#include "game/enemy/BehaviourState.h"
#include "game/enemy/EnemyUnit.h"
#include "game/enemy/IHaveBehaviour.h"

namespace {

using Behaviour::BehaviourGraph;
using Behaviour::BehaviourState;
using Behaviour::BehaviourTransition;
using Behaviour::IHaveBehaviour;

// A unit that records the operations the graph calls and answers its decisions from fields.
class Unit : public IHaveBehaviour {
 public:
  Unit(const BehaviourState* start, const BehaviourState* remain)
      : current(start), remain_(remain) {}

  // The remain state is a marker compared by address, meaning "stay where you are". Without this
  // test the unit would enter it and be stuck, since it has no actions or transitions.
  void TransitionToState(const BehaviourState* next) override {
    if (next != remain_) {
      current = next;
    }
  }
  void SelectTarget() override { calls.push_back("SelectTarget"); }
  void Move() override { calls.push_back("Move"); }
  void Stop() override { calls.push_back("Stop"); }
  void Attack() override { calls.push_back("Attack"); }
  // Decisions are recorded with a question mark, so one list shows both what the unit was told to
  // do and what it was asked, in order.
  bool CanAttack() override {
    calls.push_back("CanAttack?");
    return canAttack;
  }
  bool CanMove() override {
    calls.push_back("CanMove?");
    return canMove;
  }
  // A transition may replace current while the old state's UpdateState is still running. That
  // works because the states belong to the graph and not to the unit.
  void Update() { current->UpdateState(*this); }

  const BehaviourState* current;
  bool canAttack = false;
  bool canMove = false;
  std::vector<std::string> calls;

 private:
  const BehaviourState* remain_;
};

class BehaviourStateTest : public ::testing::Test {
 protected:
  BehaviourStateTest() {
    // The fixture keeps the addresses of states while it adds more, so the graph must not move
    // them as it grows.
    remain_ = &graph_.AddState("Remain");
    graph_.SetRemainState(remain_);
    chase_ = &graph_.AddState("Chase");
    attack_ = &graph_.AddState("Attack");
    idle_ = &graph_.AddState("Idle");
  }

  // The first state is the target for a yes and the second for a no. Passing remain_ for either
  // keeps the unit where it is.
  static BehaviourTransition Edge(const char* decision, const BehaviourState* onTrue,
                                  const BehaviourState* onFalse) {
    return {BehaviourGraph::FindDecision(decision), onTrue, onFalse};
  }

  BehaviourGraph graph_;
  BehaviourState* remain_;
  BehaviourState* chase_;
  BehaviourState* attack_;
  BehaviourState* idle_;
};

TEST_F(BehaviourStateTest, ActionsRunInOrderThenEveryTransitionIsAsked) {
  chase_->SetActions({BehaviourGraph::FindAction("EnemySelectTargetAction"),
                      BehaviourGraph::FindAction("EnemyMoveAction"),
                      BehaviourGraph::FindAction("EnemyStopAction"),
                      BehaviourGraph::FindAction("EnemyAttackAction")});
  // The first answer is yes and moves the unit to Attack. The second is no and yields remain_,
  // which must not undo that move, and it is asked although a target was already found.
  chase_->SetTransitions(
      {Edge("EnemyMoveDecision", attack_, remain_), Edge("EnemyAttackDecision", remain_, remain_)});
  Unit unit(chase_, remain_);
  unit.canMove = true;
  unit.Update();
  EXPECT_EQ(unit.calls, (std::vector<std::string>{"SelectTarget", "Move", "Stop", "Attack",
                                                  "CanMove?", "CanAttack?"}));
  EXPECT_EQ(unit.current, attack_);
}

TEST_F(BehaviourStateTest, StateWithoutTransitionsKeepsItsUnit) {
  Unit unit(idle_, remain_);
  for (int frame = 0; frame < 5; ++frame) {
    unit.Update();
  }
  EXPECT_EQ(unit.current, idle_);
}

TEST_F(BehaviourStateTest, RemainTargetsNeverMoveTheUnitButAreStillAsked) {
  chase_->SetTransitions({Edge("EnemyAttackDecision", remain_, remain_)});
  Unit unit(chase_, remain_);
  // Both answers lead to remain_, yet the decision is asked in each of the three updates and not
  // skipped as pointless.
  for (bool answer : {true, false, true}) {
    unit.canAttack = answer;
    unit.Update();
  }
  EXPECT_EQ(unit.current, chase_);
  EXPECT_EQ(std::count(unit.calls.begin(), unit.calls.end(), "CanAttack?"), 3);
}

TEST_F(BehaviourStateTest, LaterTransitionWinsAndTheListStaysTheOldStates) {
  chase_->SetTransitions(
      {Edge("EnemyMoveDecision", attack_, remain_), Edge("EnemyAttackDecision", idle_, remain_)});
  // Attack's own transitions would send the unit elsewhere; they must not run this frame.
  attack_->SetTransitions({Edge("EnemyMoveDecision", remain_, chase_)});
  Unit unit(chase_, remain_);
  unit.canMove = true;
  unit.canAttack = true;
  // CanMove sends the unit to Attack, then CanAttack sends it on to Idle, so the last match in the
  // list decides.
  unit.Update();
  EXPECT_EQ(unit.current, idle_);
  // Two questions prove that the old list was finished. Had the loop gone over to Attack's
  // transitions, CanMove would be asked a second time.
  EXPECT_EQ(unit.calls, (std::vector<std::string>{"CanMove?", "CanAttack?"}));
}

TEST_F(BehaviourStateTest, NewStateActsOnlyFromTheNextUpdate) {
  chase_->SetTransitions({Edge("EnemyAttackDecision", attack_, remain_)});
  attack_->SetActions({BehaviourGraph::FindAction("EnemyAttackAction")});
  Unit unit(chase_, remain_);
  unit.canAttack = true;
  unit.Update();
  EXPECT_EQ(unit.current, attack_);
  // Actions run before transitions, so the update that enters Attack does not attack yet. The
  // delay is one update.
  EXPECT_EQ(std::count(unit.calls.begin(), unit.calls.end(), "Attack"), 0);
  unit.Update();
  EXPECT_EQ(std::count(unit.calls.begin(), unit.calls.end(), "Attack"), 1);
}

TEST_F(BehaviourStateTest, UnitsSharingTheGraphMoveIndependently) {
  chase_->SetTransitions({Edge("EnemyAttackDecision", attack_, remain_)});
  Unit near(chase_, remain_);
  Unit far(chase_, remain_);
  near.canAttack = true;
  near.Update();
  far.Update();
  EXPECT_EQ(near.current, attack_);
  EXPECT_EQ(far.current, chase_);
}

TEST(BehaviourNodesTest, EveryNodeKindIsKnownByItsClassName) {
  for (const char* name :
       {"EnemySelectTargetAction", "EnemyMoveAction", "EnemyStopAction", "EnemyAttackAction"}) {
    EXPECT_NE(BehaviourGraph::FindAction(name), nullptr) << name;
  }
  EXPECT_NE(BehaviourGraph::FindDecision("EnemyMoveDecision"), nullptr);
  EXPECT_NE(BehaviourGraph::FindDecision("EnemyAttackDecision"), nullptr);
  // Actions and decisions are looked up separately, so the name of one kind gives null in the
  // other.
  EXPECT_EQ(BehaviourGraph::FindAction("EnemyMoveDecision"), nullptr);
}

TEST(EnemyStrengthTest, EachSurvivedDayAddsATenthOfTheBaseTruncated) {
  struct Case {
    int base;
    float days;
    int expected;
  };
  // The sum is truncated once, at the end. Base 7 after 3 days is 7 + 2.1 = 9.1, so 9; cutting the
  // daily 0.7 to 0 first would leave it at 7 for ever. The last row goes far beyond the range of
  // int and must stop at its maximum instead of wrapping.
  const Case cases[] = {{100, 0, 100},
                        {100, 1, 110},
                        {100, 3, 130},
                        {100, 7, 170},
                        {100, 10, 200},
                        {7, 0, 7},
                        {7, 1, 7},
                        {7, 3, 9},
                        {7, 7, 11},
                        {7, 10, 14},
                        {2000000000, 1e9f, 2147483647}};
  for (const Case& c : cases) {
    EXPECT_EQ(Enemy::EnemyUnit::ScaleByDays(c.base, c.days), c.expected)
        << "base " << c.base << ", days " << c.days;
  }
}

}  // namespace

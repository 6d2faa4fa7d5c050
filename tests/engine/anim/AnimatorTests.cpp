/*
 * Drives one Animator through a small controller written as JSON, and watches its state, its
 * parameters and the clip events it fires. The fixture puts the animator and a Listener on the
 * same object, and the listener writes each event it hears into a journal. Parameter changes take
 * effect on states when the scene steps, so tests set parameters, step or run the scene, then
 * look. The run lengths are picked against the clip and event times in the JSON, so changing a
 * clip means checking the counts again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/Scene.h"
#include "tests/support/StepScene.h"

namespace {

using engine::Animator;

// Run has an event in the middle and one exactly on its end, where the loop wraps. Attack can
// start from any state and leaves at exit time 1, its full 0.5 s. No transition tests "Unused",
// and as no default state is named, the first one, Idle, is where play starts.
constexpr const char* kController = R"({
  "name": "Test",
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "Attack", "type": "trigger"},
    {"name": "Angry", "type": "bool"},
    {"name": "Unused", "type": "trigger"}
  ],
  "states": [
    {"name": "Idle", "clip": {"length": 1, "loop": true}},
    {"name": "Run", "clip": {"length": 0.2, "loop": true,
                             "events": [{"time": 0.1, "function": "Step"}, {"time": 0.2, "function": "Lap"}]}},
    {"name": "Attack", "clip": {"length": 0.5, "loop": false,
                                "events": [{"time": 0.25, "function": "Hit"}, {"time": 0.3, "function": "After"}]}},
    {"name": "Rage", "clip": {"length": 1, "loop": true}}
  ],
  "transitions": [
    {"from": "Any", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "trigger"}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.5}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 0.5}]},
    {"from": "Idle", "to": "Rage", "conditions": [{"parameter": "Angry", "mode": "true"}]},
    {"from": "Attack", "to": "Idle", "exitTime": 1}
  ]
})";

std::shared_ptr<const engine::AnimatorController> TestController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  std::string error;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
  // function that returns one.
  EXPECT_TRUE(engine::AnimatorControllerLoader::Parse(nlohmann::json::parse(kController), "test",
                                                      *controller, error))
      << error;
  return controller;
}

using Journal = std::vector<std::string>;

size_t Count(const Journal& journal, const std::string& name) {
  return static_cast<size_t>(std::count(journal.begin(), journal.end(), name));
}

// Writes the events it hears into a journal that outlives it.
struct Listener : engine::Component {
  explicit Listener(Journal& journal) : heard(journal) {}
  Journal& heard;
  void Step() { heard.emplace_back("Step"); }
  void Lap() { heard.emplace_back("Lap"); }
  void Hit() { heard.emplace_back("Hit"); }
  void After() { heard.emplace_back("After"); }
};

class Animators : public ::testing::Test {
 protected:
  Animators()
      : animator(object.AddComponent<Animator>(TestController())),
        listener(object.AddComponent<Listener>(heard)) {
    // The listener is passed as the owner of its handlers, which is how they can later be removed
    // together or skipped once it is destroyed.
    animator.AddEventHandler<&Listener::Step>("Step", &listener);
    animator.AddEventHandler<&Listener::Lap>("Lap", &listener);
    animator.AddEventHandler<&Listener::Hit>("Hit", &listener);
    animator.AddEventHandler<&Listener::After>("After", &listener);
  }

  void Run(float seconds, float dt = 0.01f) { testsupport::StepFor(scene, seconds, dt); }

  Journal heard;  // declared first: it outlives the scene
  engine::Scene scene;
  // Members are initialised in the order declared here: the object needs the scene, and the
  // animator and listener are added to the object.
  engine::SceneObject& object = scene.CreateObject("enemy");
  Animator& animator;
  Listener& listener;
};

TEST_F(Animators, ADampedFloatConvergesWithoutJumping) {
  scene.Step(0.02f);
  // The arguments are target, damping time and time step. Damping happens inside the call, using
  // the step given, so repeated calls move the value even though the scene stands still.
  animator.SetFloat("Speed", 2, 0.1f, 0.02f);
  const float first = animator.GetFloat("Speed");
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 1);
  // 50 calls of 0.02 s make one second, ten times the damping time, enough to get within 0.001 of
  // the target.
  for (int i = 0; i < 50; ++i) {
    animator.SetFloat("Speed", 2, 0.1f, 0.02f);
  }
  EXPECT_NEAR(animator.GetFloat("Speed"), 2, 1e-3f);
  for (int i = 0; i < 50; ++i) {
    animator.SetFloat("Speed", 0, 0.02f, 0.02f);
  }
  EXPECT_NEAR(animator.GetFloat("Speed"), 0, 1e-3f);
}

TEST_F(Animators, ParametersDriveTheTransitions) {
  EXPECT_TRUE(animator.IsInState("Idle"));
  animator.SetFloat("Speed", 1);
  scene.Step(0.02f);
  EXPECT_EQ(animator.CurrentStateName(), "Run");
  animator.SetFloat("Speed", 0.2f);
  scene.Step(0.02f);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  // Speed is still 0.2, below the threshold for Run, so the bool alone decides where Idle goes.
  animator.SetBool("Angry", true);
  scene.Step(0.02f);
  EXPECT_EQ(animator.CurrentStateName(), "Rage");
  EXPECT_TRUE(animator.GetBool("Angry"));
}

TEST_F(Animators, ATriggerIsConsumedOnceByTheTransitionThatTestsIt) {
  animator.SetTrigger("Attack");
  animator.SetTrigger("Attack");  // a trigger is set or not: twice is once
  animator.SetTrigger("Unused");
  scene.Step(0.02f);
  EXPECT_TRUE(animator.IsInState("Attack"));
  EXPECT_FALSE(animator.IsTriggerSet(Animator::StringToHash("Attack")));
  // Longer than the 0.5 s attack clip, so its exit time is passed. The further second below would
  // reveal a second attack if the trigger had been counted twice.
  Run(0.6f);
  EXPECT_TRUE(animator.IsInState("Idle"));  // left on exit time
  Run(1);
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_EQ(Count(heard, "Hit"), 1u);
  // A trigger no transition has tested stays set until reset.
  EXPECT_TRUE(animator.IsTriggerSet(Animator::StringToHash("Unused")));
  animator.ResetTrigger("Unused");
  EXPECT_FALSE(animator.IsTriggerSet(Animator::StringToHash("Unused")));
}

TEST_F(Animators, ClipEventsFireOncePerLoopEvenAcrossALongFrame) {
  animator.SetFloat("Speed", 1);
  // Five passes take 1.0 s. The extra 0.05 s keeps the end clear of the Lap at 1.0 and short of
  // the next Step at 1.1, so a rounding error of one frame can't change the counts.
  Run(1.05f);  // five passes of the 0.2 s run clip
  EXPECT_EQ(Count(heard, "Step"), 5u);
  EXPECT_EQ(Count(heard, "Lap"), 5u);
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard[0], "Step");
  EXPECT_EQ(heard[1], "Lap");
  heard.clear();
  // 20 * 0.05 s is 1 s of clip. Starting about 0.05 s into a pass, that single frame still crosses
  // five Steps and five Laps, and none may be lost or fired twice.
  animator.SetSpeed(20);
  scene.Step(0.05f);  // one frame, one second of clip: five passes
  EXPECT_EQ(Count(heard, "Step"), 5u);
  EXPECT_EQ(Count(heard, "Lap"), 5u);
}

TEST_F(Animators, NoEventFiresOnceTheObjectIsDestroyed) {
  // A handler that destroys the object stops the events after it in the same frame.
  animator.AddEventHandler(
      "Hit", [this] { scene.Destroy(object); }, &listener);
  animator.SetTrigger("Attack");
  // 10 * 0.05 s covers the full 0.5 s clip, so Hit at 0.25 and After at 0.3 both fall due in the
  // same frame.
  animator.SetSpeed(10);  // the whole attack clip in one frame
  scene.Step(0.05f);
  EXPECT_EQ(Count(heard, "Hit"), 1u);
  EXPECT_EQ(Count(heard, "After"), 0u);
}

TEST_F(Animators, NoEventFiresWhenTheObjectWasDestroyedEarlierInTheFrame) {
  struct Destroyer : engine::Component {
    bool armed = false;
    void Update() override {
      if (armed) {
        GetScene().Destroy(Owner());
      }
    }
  };
  auto& destroyer = object.AddComponent<Destroyer>();
  animator.SetTrigger("Attack");
  // Stops before Hit at 0.25 s. The object is destroyed from the next Update on, so the event
  // never falls due.
  Run(0.2f);
  destroyer.armed = true;
  Run(0.5f);
  EXPECT_EQ(Count(heard, "Hit"), 0u);
  // The system must have dropped the animator as well, not merely stopped firing its events.
  EXPECT_EQ(scene.Service<engine::AnimatorSystem>().Count(), 0u);
}

TEST_F(Animators, HandlersOfADestroyedComponentAreSkipped) {
  engine::SceneObject& other = scene.CreateObject("other");
  Journal outsiderHeard;
  auto& outsider = other.AddComponent<Listener>(outsiderHeard);
  animator.AddEventHandler<&Listener::Step>("Step", &outsider);
  animator.SetFloat("Speed", 1);
  // Passes the first Step at 0.1 s, which both listeners hear. The next ones, at 0.3 and 0.5 s,
  // come after the outsider is gone and reach the fixture's listener alone, giving 1 and 3.
  Run(0.15f);
  EXPECT_EQ(Count(outsiderHeard, "Step"), 1u);
  scene.Destroy(other);
  Run(0.4f);
  EXPECT_EQ(Count(outsiderHeard, "Step"), 1u);
  EXPECT_EQ(Count(heard, "Step"), 3u);
  // Drops the listener's handlers for all events at once, so the Step at 0.7 s adds nothing to the
  // count.
  animator.RemoveEventHandlers(&listener);
  Run(0.2f);
  EXPECT_EQ(Count(heard, "Step"), 3u);
}

TEST_F(Animators, UnknownNamesAndUnheardEventsAreLoggedOnce) {
  engine::LogCapture log;
  animator.RemoveEventHandler("Lap", &listener);
  // The mistakes are repeated as a game would repeat them each frame; the log must still get one
  // line for each.
  for (int i = 0; i < 3; ++i) {
    animator.SetFloat("Sped", 1);
    animator.SetBool("Speed", true);  // wrong type
  }
  // The bool call on a float parameter was refused, not converted to 1.
  EXPECT_EQ(animator.GetFloat("Speed"), 0);
  animator.SetFloat("Speed", 1);
  // Lap passes twice in this time, at 0.2 and 0.4 s, but its missing handler is reported once.
  Run(0.5f);
  EXPECT_EQ(log.Count("no float parameter \"Sped\""), 1u);
  EXPECT_EQ(log.Count("no bool parameter \"Speed\""), 1u);
  EXPECT_EQ(log.Count("event \"Lap\" with no handler"), 1u);
}

TEST_F(Animators, TimeScaleFreezesThemUnlessUnscaledAndSpeedZeroHolds) {
  // Keeps the animator in Run: with Speed below 0.5 it would go back to Idle at the first step.
  animator.SetFloat("Speed", 1);
  animator.Play("Run");
  scene.GetTime().SetTimeScale(0);
  Run(0.5f);
  EXPECT_EQ(Count(heard, "Step"), 0u);
  animator.SetUnscaledTime(true);
  Run(0.2f);
  EXPECT_EQ(Count(heard, "Step"), 1u);
  animator.SetSpeed(0);
  Run(0.5f);
  EXPECT_EQ(Count(heard, "Step"), 1u);
  // 0.2 s of a 0.2 s clip is 1.0. One frame of 0.01 s is 0.05 of the clip, so the tolerance allows
  // for one frame either way.
  EXPECT_NEAR(animator.NormalizedTime(), 1.0f, 0.06f);
}

TEST_F(Animators, ADisabledAnimatorNeitherMovesNorFires) {
  animator.SetFloat("Speed", 1);
  scene.Step(0.01f);
  animator.SetEnabled(false);
  Run(0.5f);
  EXPECT_EQ(heard.size(), 0u);
  animator.SetEnabled(true);
  // The clip goes on from where it stopped and meets the Step at 0.1 s. Had it caught up on the
  // disabled 0.5 s, three Steps would have been heard.
  Run(0.1f);
  EXPECT_EQ(Count(heard, "Step"), 1u);
}

}  // namespace

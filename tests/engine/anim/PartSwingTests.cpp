/*
 * Checks the swinging of a limb in time with an animator's state. The angle formula is tested
 * first by itself, as a plain function of a motion and a time. The fixture then puts a limb under
 * an animated body and steps the scene, so that changing the Speed parameter switches states and
 * the limb's rotation shows the effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/anim/PartSwing.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Scene.h"
#include "tests/support/StepScene.h"

namespace {

using engine::PartSwing;

// Speed crosses 0.5 in both directions between Idle and Run, so the tests set it to 1 or 0. The
// motions refer to these states by name.
constexpr const char* kController = R"({
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "Open", "type": "trigger"}],
  "states": [
    {"name": "Idle", "clip": {"length": 1, "loop": true}},
    {"name": "Run", "clip": {"length": 0.4, "loop": true}},
    {"name": "Opened", "clip": {"length": 0.2, "loop": false}}
  ],
  "transitions": [
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.5}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less", "threshold": 0.5}]},
    {"from": "Any", "to": "Opened", "canTransitionToSelf": false, "conditions": [{"parameter": "Open", "mode": "trigger"}]}
  ]
})";

// A parse failure is reported with EXPECT because ASSERT can't be used in a function that returns
// a value; the controller is returned either way.
std::shared_ptr<const engine::AnimatorController> Controller() {
  auto controller = std::make_shared<engine::AnimatorController>();
  std::string error;
  EXPECT_TRUE(engine::AnimatorControllerLoader::Parse(nlohmann::json::parse(kController), "test",
                                                      *controller, error))
      << error;
  return controller;
}

// Time counts passes of the state, not seconds: 0.25 is a quarter of the way through, and 3.25 the
// same point three passes later.
struct AngleCase {
  PartSwing::Motion motion;
  float time;
  float degrees;
};

class SwingAngle : public testing::TestWithParam<AngleCase> {};

TEST_P(SwingAngle, FollowsTheStatesTime) {
  EXPECT_NEAR(PartSwing::Angle(GetParam().motion, GetParam().time), GetParam().degrees, 1e-3f);
}

// A swinging motion follows a sine over one pass, shifted by its phase. A held one follows a
// quarter of a sine and stops at 1: halfway, -90 * sin 45° = -63.64.
INSTANTIATE_TEST_SUITE_P(Motions, SwingAngle,
                         testing::Values(AngleCase{{"Run", {1, 0, 0}, 30, 0, false}, 0, 0},
                                         AngleCase{{"Run", {1, 0, 0}, 30, 0, false}, 0.25f, 30},
                                         AngleCase{{"Run", {1, 0, 0}, 30, 0, false}, 0.75f, -30},
                                         // Half a pass apart: the other leg is on the other side.
                                         AngleCase{{"Run", {1, 0, 0}, 30, 0.5f, false}, 0.25f, -30},
                                         // A later pass swings the same.
                                         AngleCase{{"Run", {1, 0, 0}, 30, 0, false}, 3.25f, 30},
                                         // A held motion turns once and stays.
                                         AngleCase{
                                             {"Open", {1, 0, 0}, -90, 0, true}, 0.5f, -63.6396f},
                                         AngleCase{{"Open", {1, 0, 0}, -90, 0, true}, 1, -90},
                                         AngleCase{{"Open", {1, 0, 0}, -90, 0, true}, 7, -90}));

class PartSwings : public testing::Test {
 protected:
  PartSwings() {
    animator.SetController(Controller());
    leg.SetLocalRotation(rest);
    leg.AddComponent<PartSwing>().motions = {{"Run", {1, 0, 0}, 40, 0, false}};
  }

  // Measures the turn relative to the rest pose, so the rest tilt itself reads as 0. The angle has
  // no sign: a swing back counts like a swing forward.
  float TurnFromRest() const {
    return glm::degrees(glm::angle(glm::inverse(rest) * leg.LocalRotation()));
  }

  // Members are initialised in this order, and the later ones use the earlier: the scene must come
  // first, and each parent before its child.
  engine::Scene scene;
  engine::SceneObject& body = scene.CreateObject("Body");
  engine::Animator& animator = body.AddComponent<engine::Animator>();
  engine::SceneObject& hip = scene.CreateObject("Hip", &body);
  engine::SceneObject& leg = scene.CreateObject("Leg", &hip);
  // A tilted rest pose shows that the swing is added to it. A limb reset to no rotation would read
  // 12 degrees off, not 0.
  const glm::quat rest = engine::MathUtil::Euler({0, 0, 12});
};

// The limb finds the animator two levels up, swings while it runs and rests in any other state.
TEST_F(PartSwings, SwingOnlyInTheirStateAndRestOtherwise) {
  testsupport::StepFor(scene, 0.3f, 0.02f);
  EXPECT_NEAR(TurnFromRest(), 0, 1e-3f);
  animator.SetFloat("Speed", 1);
  float widest = 0;
  // 30 steps of 0.02 s make 0.6 s, one and a half passes of the 0.4 s Run clip, so the limb
  // reaches its widest point. The lower bound of 35 leaves room for steps that fall beside the
  // peak of 40.
  for (int i = 0; i < 30; ++i) {
    scene.Step(0.02f);
    widest = std::max(widest, TurnFromRest());
  }
  EXPECT_GT(widest, 35);
  EXPECT_LE(widest, 40.01f);
  animator.SetFloat("Speed", 0);
  testsupport::StepFor(scene, 0.1f, 0.02f);
  EXPECT_NEAR(TurnFromRest(), 0, 1e-3f);
}

TEST_F(PartSwings, WithoutAnAnimatorStayAtRest) {
  // This object has no parent, so the running animator on the body is not above it and must not
  // move it.
  engine::SceneObject& loose = scene.CreateObject("Loose");
  loose.SetLocalRotation(rest);
  loose.AddComponent<PartSwing>().motions = {{"Run", {1, 0, 0}, 40, 0, false}};
  animator.SetFloat("Speed", 1);
  testsupport::StepFor(scene, 0.3f, 0.02f);
  EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(rest) * loose.LocalRotation())), 0, 1e-3f);
}

}  // namespace

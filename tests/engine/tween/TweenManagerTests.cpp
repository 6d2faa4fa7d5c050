#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Gradient.h"
#include "engine/core/LogCapture.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/StepScene.h"

namespace {

using engine::Axis;
using engine::Ease;
using engine::LoopType;
using engine::RotateMode;
using engine::TweenHandle;
using engine::TweenTarget;

class Tweens : public ::testing::Test {
 protected:
  // Callers that check an end value usually run a little longer than the tween, such as 1.05 s for
  // 1 s, so that rounding in the summed steps cannot leave it just short.
  void Run(float seconds, float dt = 0.01f) { testsupport::StepFor(scene, seconds, dt); }

  // Rotations are compared by angle and not by component, because a quaternion and its negative
  // stand for the same rotation.
  static float DegreesBetween(const glm::quat& a, const glm::quat& b) {
    return engine::MathUtil::Angle(a, b);
  }

  // Has to stay the first member: the two below are initialised from it, and members are
  // initialised in the order they are declared.
  engine::Scene scene;
  engine::TweenManager& tweens = scene.Service<engine::TweenManager>();
  engine::SceneObject& object = scene.CreateObject("box");
};

TEST_F(Tweens, WithoutAnEaseTheyFollowOutQuad) {
  tweens.LocalMoveAxis(object, Axis::X, 1, 1);
  Run(0.5f);
  // OutQuad at half time gives 1 - (1 - 0.5)^2 = 0.75; a linear default would give 0.5.
  EXPECT_NEAR(object.LocalPosition().x, 0.75f, 1e-3f);
}

TEST_F(Tweens, AJumpPeaksAtItsPowerAndLandsOnTheEndPoint) {
  bool landed = false;
  tweens.Jump(object, {4, 0, 0}, 2, 2, 1).SetEase(Ease::Linear).OnComplete([&] { landed = true; });
  float highest = 0;
  std::vector<glm::vec3> probes;
  for (int step = 1; step <= 101; ++step) {
    scene.Step(0.01f);
    highest = std::max(highest, object.Position().y);
    // Two hops in 1 s take 0.5 s each, so these steps fall on the first apex, the touchdown and
    // the second apex. At the first, a quarter of the 4 units along x is done.
    if (step == 25 || step == 50 || step == 75) {
      probes.push_back(object.Position());
    }
  }
  ASSERT_EQ(probes.size(), 3u);
  EXPECT_NEAR(probes[0].x, 1, 1e-3f);  // first apex
  EXPECT_NEAR(probes[0].y, 2, 1e-3f);
  EXPECT_NEAR(probes[1].y, 0, 1e-3f);  // touches down between the two hops
  EXPECT_NEAR(probes[2].y, 2, 1e-3f);
  EXPECT_LE(highest, 2 + 1e-4f);
  EXPECT_TRUE(landed);
  EXPECT_EQ(object.Position(), glm::vec3(4, 0, 0));
}

TEST_F(Tweens, AJumpToAHigherPointRisesAlongTheWay) {
  tweens.Jump(object, {0, 2, 4}, 1, 1, 1).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_NEAR(object.Position().y, 1 + 1, 1e-3f);  // half the climb plus the full hop
  EXPECT_NEAR(object.Position().z, 2, 1e-3f);
  Run(0.51f);
  EXPECT_EQ(object.Position(), glm::vec3(0, 2, 4));
}

TEST_F(Tweens, ShakesMoveAndEndExactlyOnTheirStartValue) {
  struct Case {
    const char* name;
    bool rotation;
    float duration, strength;
    int vibrato;
  };
  const Case cases[] = {{"upgrade scale shake", false, 0.2f, 1, 3},
                        {"flight rotation shake", true, 2, 120, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& body = scene.CreateObject(c.name);
    const glm::vec3 startScale{1, 1, 1};
    const glm::quat startRotation = engine::MathUtil::Euler({0, 30, 0});
    body.SetLocalRotation(startRotation);
    TweenHandle shake =
        c.rotation ? tweens.ShakeRotation(body, c.duration, c.strength, c.vibrato, 90, true)
                   : tweens.ShakeScale(body, c.duration, c.strength, c.vibrato, 90, true);
    float furthest = 0;
    // No fixed step count is needed, because the loop runs until the shake ends by itself; a shake
    // that never ended would hang the test here.
    while (shake.IsActive()) {
      scene.Step(0.01f);
      furthest = std::max(furthest, c.rotation ? DegreesBetween(body.LocalRotation(), startRotation)
                                               : glm::length(body.LocalScale() - startScale));
    }
    // At least a tenth of the strength, 0.1 in scale or 12 degrees, so a shake that barely moves
    // fails even though it ends in the right place.
    EXPECT_GT(furthest, 0.1f * c.strength);
    if (c.rotation) {
      EXPECT_LT(DegreesBetween(body.LocalRotation(), startRotation), 1e-2f);
    } else {
      // With each of the three axes off by at most the strength, the offset is at most strength *
      // sqrt(3) long.
      EXPECT_LE(furthest, c.strength * std::sqrt(3.0f) + 1e-4f);
      EXPECT_NEAR(body.LocalScale().x, 1, 1e-6f);
      EXPECT_NEAR(body.LocalScale().y, 1, 1e-6f);
      EXPECT_NEAR(body.LocalScale().z, 1, 1e-6f);
    }
  }
}

TEST_F(Tweens, LoopTypesRestartReturnOrAccumulate) {
  struct Case {
    LoopType type;
    int loops;
    float midway;  // x after 1.5 s
    float end;
  };
  // After 1.5 s each case is half way through its second pass. Restart is half way from 0 again,
  // Yoyo is half way back, and Incremental has added 0.5 to the 1 of its first pass. The last of
  // these ends at 3 after three passes.
  const Case cases[] = {
      {LoopType::Restart, 2, 0.5f, 1},
      {LoopType::Yoyo, 2, 0.5f, 0},
      {LoopType::Incremental, 3, 1.5f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    engine::SceneObject& mover = scene.CreateObject("mover");
    int completions = 0;
    TweenHandle tween = tweens.LocalMoveAxis(mover, Axis::X, 1, 1)
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnComplete([&] { ++completions; });
    Run(1.5f);
    EXPECT_NEAR(mover.LocalPosition().x, c.midway, 1e-3f);
    // Runs the rest of the loops with 0.05 s to spare: for three loops that is 3 - 1.5 + 0.05 =
    // 1.55 s.
    Run(static_cast<float>(c.loops) - 1.5f + 0.05f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_NEAR(mover.LocalPosition().x, c.end, 1e-5f);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(Tweens, EndlessSpinKeepsTurningAndNeverCompletes) {
  bool completed = false;
  TweenHandle spin = tweens.LocalRotate(object, {0, 360, 0}, 1, RotateMode::FastBeyond360)
                         .SetEase(Ease::Linear)
                         .SetLoops(-1)
                         .OnComplete([&] { completed = true; });
  // A hundred full turns and a quarter, which leaves 90 degrees. At 360 degrees a second, the 0.5
  // degree tolerance allows a drift of little more than a thousandth of a second over the whole
  // run.
  Run(100.25f, 0.05f);
  EXPECT_TRUE(spin.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_LT(DegreesBetween(object.LocalRotation(), engine::MathUtil::Euler({0, 90, 0})), 0.5f);
}

TEST_F(Tweens, RotationModesTurnTheShortWayOrThroughEveryAngle) {
  // 720 degrees is the same orientation as the start, so only a mode that goes through every angle
  // turns at all. A quarter of the way it stands at 180.
  tweens.LocalRotate(object, {0, 720, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  engine::SceneObject& shortWay = scene.CreateObject("short");
  // Without a mode the tween takes the short way: 270 is reached as -90, so half way is -45 and
  // not 135.
  tweens.LocalRotate(shortWay, {0, 270, 0}, 1).SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_LT(DegreesBetween(object.LocalRotation(), engine::MathUtil::Euler({0, 180, 0})), 0.1f);
  Run(0.25f);
  EXPECT_LT(DegreesBetween(shortWay.LocalRotation(), engine::MathUtil::Euler({0, -45, 0})), 0.1f);
  Run(0.55f);
  EXPECT_LT(DegreesBetween(object.LocalRotation(), glm::quat(1, 0, 0, 0)), 0.01f);
  EXPECT_LT(DegreesBetween(shortWay.LocalRotation(), engine::MathUtil::Euler({0, 270, 0})), 0.01f);
}

TEST_F(Tweens, AxisTweensLeaveTheOtherAxesAlone) {
  object.SetLocalPosition({5, 6, 7});
  // Both moves write to the same position while they overlap. If either wrote the whole vector, it
  // would undo the other's axis or disturb z, which has to stay 7.
  tweens.LocalMoveAxis(object, Axis::X, 1, 0.5f);
  tweens.LocalMoveAxis(object, Axis::Y, 2, 1);
  tweens.ScaleAxis(object, Axis::Z, 3, 0.5f);
  Run(1.05f);
  EXPECT_EQ(object.LocalPosition(), glm::vec3(1, 2, 7));
  EXPECT_EQ(object.LocalScale(), glm::vec3(1, 1, 3));
}

TEST_F(Tweens, KillingOneTargetsTweensLeavesAnothersRunning) {
  engine::SceneObject& other = scene.CreateObject("other");
  int doneA = 0;
  int doneB = 0;
  tweens.Scale(object, 2, 1).SetEase(Ease::Linear).OnComplete([&] { ++doneA; });
  tweens.LocalMove(object, {1, 1, 1}, 1);
  tweens.Scale(other, 2, 1).SetEase(Ease::Linear).OnComplete([&] { ++doneB; });
  Run(0.5f);
  EXPECT_EQ(tweens.Kill(object), 2);
  EXPECT_FALSE(tweens.IsTweening(object));
  EXPECT_TRUE(tweens.IsTweening(other));
  Run(0.6f);
  // Killed half way from 1 to 2, the scale stays at 1.5: a plain kill neither returns to the
  // start, nor jumps to the end, nor runs the completion.
  EXPECT_NEAR(object.LocalScale().x, 1.5f, 1e-3f);
  EXPECT_EQ(other.LocalScale(), glm::vec3(2));
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
  EXPECT_EQ(tweens.Kill(object), 0);
}

TEST_F(Tweens, KillingWithCompleteJumpsToTheEndAndRunsTheCompletionOnce) {
  int done = 0;
  tweens.Scale(object, 3, 1).OnComplete([&] { ++done; });
  TweenHandle endless =
      tweens.LocalRotate(object, {0, 360, 0}, 1, RotateMode::FastBeyond360).SetLoops(-1);
  scene.Step(0.1f);
  // The count includes the endless rotation, although it can only be stopped and not completed.
  EXPECT_EQ(tweens.Kill(object, true), 2);
  EXPECT_EQ(object.LocalScale(), glm::vec3(3));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(endless.IsActive());  // an endless loop has no end: it only stops
  Run(1);
  EXPECT_EQ(done, 1);
}

TEST_F(Tweens, TimeScaleZeroFreezesGameTimeTweensButNotRealTimeOnes) {
  engine::SceneObject& hud = scene.CreateObject("hud");
  tweens.LocalMoveAxis(object, Axis::X, 1, 1).SetEase(Ease::Linear);
  tweens.LocalMoveAxis(hud, Axis::X, 1, 1).SetEase(Ease::Linear).SetRealTime();
  scene.GetTime().SetTimeScale(0);
  Run(0.5f);
  EXPECT_EQ(object.LocalPosition().x, 0);
  EXPECT_NEAR(hud.LocalPosition().x, 0.5f, 1e-3f);
  scene.GetTime().SetTimeScale(1);
  Run(0.25f);
  // A quarter of the way after 0.25 s: the frozen tween goes on from where it stood and does not
  // catch up on the 0.5 s it missed.
  EXPECT_NEAR(object.LocalPosition().x, 0.25f, 1e-3f);
}

// The targets here are the object and one of its components, so destroying the object has to end
// the tweens on both, as well as the pending call.
TEST_F(Tweens, ADestroyedTargetsTweensStopWithoutTouchingIt) {
  engine::SceneObject& shell = scene.CreateObject("shell");
  auto& visual = shell.AddComponent<engine::Visual>();
  bool called = false;
  tweens.Jump(shell, {0, 0, 10}, 10, 1, 1).OnComplete([&] { called = true; });
  tweens.ColorTo(visual, engine::Color::Black(), 1);
  tweens.DelayedCall(
      0.5f, [&] { called = true; }, shell);
  float fill = 0;
  tweens.To<float>(
      visual, [&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 1);
  Run(0.2f);
  scene.Destroy(shell);
  Run(1);
  EXPECT_FALSE(called);
  EXPECT_EQ(tweens.ActiveTweens(), 0u);
  // After 0.2 s the default ease has brought it to 1 - 0.8^2 = 0.36. Had the setter gone on being
  // called, it would have reached 1.
  EXPECT_LT(fill, 0.5f);
}

TEST_F(Tweens, ZeroDurationReachesTheEndAtOnceAndCanChainTheNextTween) {
  bool landed = false;
  // The second tween is made inside the first one's completion. It must not move the object in
  // that same step, since y is expected to be exactly 8 after it.
  tweens.LocalMoveAxis(object, Axis::Y, 8, 0).OnComplete([&] {
    tweens.LocalMoveAxis(object, Axis::Y, 0, 0.4f).SetEase(Ease::OutQuad).OnComplete([&] {
      landed = true;
    });
  });
  scene.Step(0.01f);
  EXPECT_EQ(object.LocalPosition().y, 8);
  Run(0.2f);
  // Half way through the 0.4 s, OutQuad has covered 0.75 of the fall from 8 to 0, which leaves 2.
  EXPECT_NEAR(object.LocalPosition().y, 8 * (1 - 0.75f), 1e-3f);
  Run(0.21f);
  EXPECT_TRUE(landed);
  EXPECT_EQ(object.LocalPosition().y, 0);
}

TEST_F(Tweens, StartValuesAreReadWhenTheDelayIsOver) {
  tweens.LocalMoveAxis(object, Axis::X, 1, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Run(0.25f);
  EXPECT_EQ(object.LocalPosition().x, 0);
  // Moved by hand during the delay. The tween then has to start from 0.5, and 0.5 s after the
  // delay it is half way to 1, at 0.75; a start value read at creation would give 0.5.
  object.SetLocalPosition({0.5f, 0, 0});
  Run(0.75f);
  EXPECT_NEAR(object.LocalPosition().x, 0.5f + 0.5f * 0.5f, 1e-3f);
}

TEST_F(Tweens, RelativeAndFromValues) {
  object.SetLocalPosition({1, 0, 0});
  // A relative end value is added to the start, so this goes from 1 to 3 and passes 2 at half
  // time.
  tweens.LocalMove(object, {2, 0, 0}, 1).SetRelative().SetEase(Ease::Linear);
  engine::SceneObject& popped = scene.CreateObject("popped");
  tweens.Scale(popped, 1, 1).From(glm::vec3(0)).SetEase(Ease::Linear);
  engine::SceneObject& dropped = scene.CreateObject("dropped");
  // The axis form takes a single number for its start: y goes from 8 to 0 while x is left alone.
  tweens.LocalMoveAxis(dropped, Axis::Y, 0, 1).From(8.0f).SetEase(Ease::Linear);
  engine::SceneObject& turned = scene.CreateObject("turned");
  tweens.LocalRotate(turned, {0, 0, 0}, 1).From(glm::vec3(0, 90, 0)).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_NEAR(object.LocalPosition().x, 2, 1e-3f);
  EXPECT_NEAR(popped.LocalScale().x, 0.5f, 1e-3f);
  EXPECT_NEAR(dropped.LocalPosition().y, 4, 1e-3f);
  EXPECT_EQ(dropped.LocalPosition().x, 0);
  EXPECT_LT(DegreesBetween(turned.LocalRotation(), engine::MathUtil::Euler({0, 45, 0})), 0.1f);
  Run(0.55f);
  EXPECT_EQ(object.LocalPosition().x, 3);
}

TEST_F(Tweens, AnyPropertyCanBeDrivenThroughASetter) {
  float fill = 0.2f;
  glm::vec2 offset{0, 0};
  engine::Color tint;
  auto& visual = object.AddComponent<engine::Visual>();
  int slider = 0;  // stands for a widget owned elsewhere
  tweens
      .To<float>(
          TweenTarget::Unchecked(&slider), [&] { return fill; }, [&](float v) { fill = v; }, 1.0f,
          1)
      .SetEase(Ease::Linear);
  tweens
      .FromTo<glm::vec2>(
          TweenTarget::Unchecked(&offset), [&](glm::vec2 v) { offset = v; }, {0, 0}, {0, 3}, 1)
      .SetEase(Ease::Linear);
  const engine::Gradient redToBlue({1, 0, 0, 1}, {0, 0, 1, 1});
  tweens
      .GradientTo(
          TweenTarget::Unchecked(&tint), redToBlue, [&](const engine::Color& c) { tint = c; }, 1)
      .SetEase(Ease::Linear);
  tweens.ColorTo(visual, engine::Color::Black(), 1).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_NEAR(fill, 0.6f, 1e-3f);
  EXPECT_NEAR(offset.y, 1.5f, 1e-3f);
  EXPECT_NEAR(tint.r, 0.5f, 1e-3f);
  EXPECT_NEAR(tint.b, 0.5f, 1e-3f);
  EXPECT_NEAR(visual.color.g, 0.5f, 1e-3f);
  EXPECT_EQ(tweens.Kill(TweenTarget::Unchecked(&slider)), 1);
  Run(0.55f);
  EXPECT_NEAR(fill, 0.6f, 1e-3f);
  EXPECT_EQ(offset.y, 3);
  EXPECT_EQ(tint, (engine::Color{0, 0, 1, 1}));
}

TEST_F(Tweens, AGradientLoopCyclesOncePerPass) {
  auto& image = object.AddComponent<engine::Visual>();
  const engine::Gradient whiteToRed(engine::Color::White(), {1, 0, 0, 1});
  tweens.GradientColor(image, whiteToRed, 1).SetEase(Ease::Linear).SetLoops(-1);
  // Two and a half passes, so the gradient is half way from white to red again, with green at 0.5.
  Run(2.5f);
  EXPECT_NEAR(image.color.g, 0.5f, 1e-3f);
  tweens.Kill(image);
  // Set after the kill, so a tween still running would overwrite the white during the next steps.
  image.color = engine::Color::White();
  Run(0.5f);
  EXPECT_EQ(image.color, engine::Color::White());
}

TEST_F(Tweens, DelayedCallsRunOnceAndDieWithTheirTarget) {
  int untargeted = 0;
  int targeted = 0;
  tweens.DelayedCall(0.5f, [&] { ++untargeted; });
  tweens.DelayedCall(
      0.5f, [&] { ++targeted; }, object);
  // Removes the pending call of this target before its time has come; the call without a target is
  // left to run.
  tweens.Kill(object);
  Run(0.45f);
  EXPECT_EQ(untargeted, 0);
  Run(1);
  EXPECT_EQ(untargeted, 1);
  EXPECT_EQ(targeted, 0);
}

TEST_F(Tweens, CompletionsMayKillAndMakeTweensWhileThePassRuns) {
  engine::SceneObject& other = scene.CreateObject("other");
  tweens.Scale(other, 5, 1);
  TweenHandle self;
  // The callback refers to self, which is assigned only when this statement ends. That works
  // because the completion runs in a later step and not while the tween is being made.
  self = tweens.Scale(object, 2, 0.1f).OnComplete([&] {
    tweens.Kill(other);
    tweens.Kill(object);  // includes the tween completing now: harmless
    self.Kill(true);
    tweens.Scale(other, 0, 0.2f).SetEase(Ease::Linear);
  });
  Run(0.12f);
  EXPECT_EQ(object.LocalScale(), glm::vec3(2));
  // By the kill at about 0.1 s the growth towards 5 had reached roughly 1.76, and the new tween
  // has had little time to shrink it, so it is still above 1. This shows that the replacement
  // starts from the current scale.
  const float shrinkStart = other.LocalScale().x;
  Run(0.3f);
  EXPECT_GT(shrinkStart, 1);
  EXPECT_EQ(other.LocalScale(), glm::vec3(0));
  EXPECT_EQ(tweens.ActiveTweens(), 0u);
}

TEST(TweenCapacity, GrowingPastItWorksAndIsLoggedOnce) {
  engine::LogCapture log;
  engine::Scene scene;
  auto& tweens = scene.Service<engine::TweenManager>();
  EXPECT_EQ(tweens.TweenCapacity(), 1500u);
  EXPECT_EQ(tweens.SequenceCapacity(), 50u);
  int calls = 0;
  // Fills the capacity exactly, which must not log anything; the 300 calls after it go past it.
  for (int i = 0; i < 1500; ++i) {
    tweens.DelayedCall(1, [&] { ++calls; });
  }
  EXPECT_EQ(log.Count("more than 1500"), 0u);
  for (int i = 0; i < 300; ++i) {
    tweens.DelayedCall(1, [&] { ++calls; });
  }
  for (int i = 0; i < 60; ++i) {
    tweens.Sequence().AppendCallback([&] { ++calls; });
  }
  EXPECT_EQ(log.Count("more than 1500"), 1u);
  EXPECT_EQ(log.Count("more than 50 sequences"), 1u);
  scene.Step(0.05f);
  // Only the sequences have fired, as their callback sits at time 0; the delayed calls wait for 1
  // s.
  EXPECT_EQ(calls, 60);
  for (int i = 0; i < 20; ++i) {
    scene.Step(0.1f);
  }
  // 1500 + 300 delayed calls and 60 sequence callbacks: none was lost when the storage grew.
  EXPECT_EQ(calls, 1860);
  // Goes past the first capacity a second time, after the earlier calls have finished, to check
  // that the message is not repeated.
  for (int i = 0; i < 1600; ++i) {
    tweens.DelayedCall(1, [] {});
  }
  EXPECT_EQ(log.Count("more than 1500"), 1u);
}

TEST(TweenCapacity, KilledTweensFreeTheirSlotsForNewOnesBetweenFrames) {
  engine::LogCapture log;
  engine::Scene scene;
  auto& tweens = scene.Service<engine::TweenManager>();
  engine::SceneObject& object = scene.CreateObject("o");
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 1500; ++i) {
      tweens.Scale(object, 2, 1);
    }
    // No step runs in this test, so the kill itself has to free the slots. The three rounds make
    // 4500 tweens, but never more than 1500 at a time, and so nothing is logged.
    tweens.Kill(object);
  }
  EXPECT_EQ(log.Count("more than"), 0u);
}

}  // namespace

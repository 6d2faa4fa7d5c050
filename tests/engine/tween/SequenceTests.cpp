/*
 * Plays sequences of tweens, pauses and callbacks on a stepped scene, then checks where the object
 * is and which callbacks have run. Most tests build the whole timeline before the first step,
 * because a sequence takes no more items once it has started. The callbacks write to locals or to
 * the fixture's journal by reference, so these have to outlive the steps that run them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/StepScene.h"

namespace {

using engine::Axis;
using engine::Ease;
using engine::SequenceHandle;

class Sequences : public ::testing::Test {
 protected:
  void Run(float seconds, float dt = 0.01f) { testsupport::StepFor(scene, seconds, dt); }

  engine::Scene scene;
  engine::TweenManager& tweens = scene.Service<engine::TweenManager>();
  engine::SceneObject& object = scene.CreateObject("box");
  std::vector<std::string> journal;
};

TEST_F(Sequences, AppendJoinInsertAndCallbacksKeepTheirPlaceOnTheTimeline) {
  SequenceHandle sequence = tweens.Sequence();
  sequence.AppendCallback([&] { journal.push_back("begin"); })
      .Append(tweens.LocalMoveAxis(object, Axis::X, 1, 1).SetEase(Ease::Linear))
      .Append(tweens.LocalMoveAxis(object, Axis::X, 3, 1).SetEase(Ease::Linear).OnComplete([&] {
        journal.push_back("second move");
      }))
      .Join(tweens.Scale(object, 2, 0.5f).SetEase(Ease::Linear))
      .InsertCallback(0.5f, [&] { journal.push_back("half"); })
      .AppendInterval(0.5f)
      .AppendCallback([&] { journal.push_back("end"); })
      .OnComplete([&] { journal.push_back("complete"); });
  EXPECT_FLOAT_EQ(sequence.Duration(), 2.5f);
  Run(0.25f);
  EXPECT_EQ(journal, (std::vector<std::string>{"begin"}));
  Run(1.0f);  // 1.25 s
  // A quarter of the way from 1 to 3 is 1.5; the scale, half as long, is already half way from 1
  // to 2.
  EXPECT_NEAR(object.LocalPosition().x, 1.5f,
              1e-3f);                               // the second move starts where the first ended
  EXPECT_NEAR(object.LocalScale().x, 1.5f, 1e-3f);  // joined: started with the second move
  EXPECT_EQ(journal, (std::vector<std::string>{"begin", "half"}));
  Run(1.3f);
  EXPECT_EQ(object.LocalPosition().x, 3);
  EXPECT_EQ(object.LocalScale(), glm::vec3(2));
  EXPECT_EQ(journal, (std::vector<std::string>{"begin", "half", "second move", "end", "complete"}));
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_EQ(tweens.ActiveTweens(), 0u);
}

TEST_F(Sequences, LoopsStartOverAndRunTheirCallbacksEachPass) {
  int passes = 0;
  int completions = 0;
  tweens.Sequence()
      .Append(tweens.LocalMoveAxis(object, Axis::X, 1, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++passes; })
      .SetLoops(3)
      .OnComplete([&] { ++completions; });
  // One pass takes 0.5 s, so this stops 0.25 s into the second.
  Run(0.75f);
  EXPECT_EQ(passes, 1);
  EXPECT_NEAR(object.LocalPosition().x, 0.5f, 1e-3f);  // back at the start, half way again
  Run(0.8f);
  EXPECT_EQ(passes, 3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(object.LocalPosition().x, 1);
}

TEST_F(Sequences, AGreatStepStillRunsEveryCallbackOfEveryPassItCrosses) {
  int passes = 0;
  tweens.Sequence()
      .AppendInterval(0.01f)
      .AppendCallback([&] { ++passes; })
      .SetLoops(-1)
      .SetRealTime();
  // One step of 0.055 s crosses five whole passes of 0.01 s and half of a sixth, so five callbacks
  // are due in this single step.
  scene.Step(0.055f);
  EXPECT_EQ(passes, 5);
}

TEST_F(Sequences, KillByTargetAndADestroyedChildTargetDoNotBreakTheRest) {
  engine::SceneObject& doomed = scene.CreateObject("doomed");
  bool finished = false;
  SequenceHandle owned = tweens.Sequence(object);
  owned.Append(tweens.Scale(object, 3, 1));
  tweens.Sequence()
      .Append(tweens.Scale(doomed, 2, 0.5f))
      .Append(tweens.LocalMoveAxis(object, Axis::Y, 1, 0.5f))
      .OnComplete([&] { finished = true; });
  Run(0.2f);
  EXPECT_EQ(tweens.Kill(object),
            1);  // the sequence targeting it; the other's tweens belong to their sequence
  EXPECT_FALSE(owned.IsActive());
  scene.Destroy(doomed);
  // With the 0.2 s before, this passes the 1 s end of the timeline, so the move after the
  // destroyed target's tween must have run in full.
  Run(1);
  EXPECT_TRUE(finished);
  EXPECT_EQ(object.LocalPosition().y, 1);
}

TEST_F(Sequences, CompletingOneRunsWhatIsLeftAndItsCompletion) {
  std::vector<int> order;
  SequenceHandle sequence = tweens.Sequence();
  sequence.Append(tweens.Scale(object, 2, 1))
      .AppendCallback([&] { order.push_back(1); })
      .OnComplete([&] { order.push_back(2); });
  scene.Step(0.1f);
  // The scale is only 0.1 s into its 1 s, so the jump has to finish it, run the pending callback,
  // and then report completion, in that order.
  sequence.Complete();
  EXPECT_EQ(object.LocalScale(), glm::vec3(2));
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(Sequences, ItemsCannotBeAddedOnceItMovesAndATweenJoinsOnlyOne) {
  engine::LogCapture log;
  SequenceHandle first = tweens.Sequence();
  engine::TweenHandle move = tweens.LocalMoveAxis(object, Axis::X, 1, 1);
  first.Append(move);
  tweens.Sequence().Append(move);
  EXPECT_TRUE(log.Contains("one sequence"));
  // A tween inside a sequence cannot be killed by itself: the call only logs, and the tween stays
  // active.
  move.Kill();
  EXPECT_TRUE(log.Contains("stops with its sequence"));
  EXPECT_TRUE(move.IsActive());
  scene.Step(0.1f);
  first.AppendInterval(1);
  EXPECT_TRUE(log.Contains("once it has started"));
  // Still the length of the move alone, as the late interval of 1 s was refused.
  EXPECT_FLOAT_EQ(first.Duration(), 1);
}

}  // namespace

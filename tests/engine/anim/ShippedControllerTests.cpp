/*
 * Plays the controller files for the rider, workman, enemy and horse in a real scene, with the
 * parameters and timing the game uses, and counts the events they fire. Make builds an object with
 * the named controller and records its events in one shared list, so a test that needs fresh
 * counts clears the list first. State names and event counts come from the files, so editing those
 * can break these tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/scene/Scene.h"
#include "tests/support/StepScene.h"

// The game's controllers played the way the game drives them.
namespace {

using engine::Animator;

const std::string kAnimDir = std::string(HEXHOLD_TEST_ASSET_DIR) + "/anim/";

class ShippedControllers : public ::testing::Test {
 protected:
  Animator& Make(const char* file) {
    Animator& animator = scene.CreateObject(file).AddComponent<Animator>(
        engine::AnimatorControllerLoader::Load(kAnimDir + file));
    for (const char* name : {"Attack", "Raise", "Finish", "FootL", "FootR"}) {
      // The name is captured by value; it points at a string literal, so it stays valid after the
      // loop has ended.
      animator.AddEventHandler(name, [this, name] { heard.emplace_back(name); });
    }
    return animator;
  }
  void Run(float seconds, float dt = 0.02f) { testsupport::StepFor(scene, seconds, dt); }
  size_t Count(const std::string& name) const {
    return static_cast<size_t>(std::count(heard.begin(), heard.end(), name));
  }

  // Declared before the scene and so destroyed after it: the handlers inside the scene write to
  // this list.
  std::vector<std::string> heard;
  engine::Scene scene;
};

TEST_F(ShippedControllers, TheRiderHitsOncePerAttackInAndOutOfAnInvasion) {
  Animator& rider = Make("hero_rider.json");
  ASSERT_NE(rider.Controller(), nullptr);
  for (const bool invasion : {false, true}) {
    rider.SetBool("Invasion", invasion);
    for (int attack = 0; attack < 3; ++attack) {
      rider.SetTrigger("Attack");
      // Each attack has a full second to play out before the next trigger. Two modes of three
      // attacks give the six hits counted at the end.
      Run(1.0f);  // the hero's attackDuration
    }
    EXPECT_TRUE(rider.IsInState(invasion ? "CombatIdle" : "Idle"));
  }
  EXPECT_EQ(Count("Attack"), 6u);
}

TEST_F(ShippedControllers, AWorkmanStrikesUntilToldToFinishOrUntilHeWalksAway) {
  Animator& workman = Make("workman.json");
  workman.SetTrigger("StartFeeling");
  // One trigger is enough for three strikes in three seconds: Chop repeats until something ends
  // it.
  Run(3.0f);
  EXPECT_TRUE(workman.IsInState("Chop"));
  EXPECT_EQ(Count("Raise"), 3u);
  EXPECT_EQ(Count("Finish"), 3u);
  EXPECT_EQ(heard.front(), "Raise");
  workman.SetTrigger("FinishOperation");
  Run(0.1f);
  EXPECT_TRUE(workman.IsInState("Idle"));

  heard.clear();
  workman.SetTrigger("StartMining");
  Run(0.3f);
  for (int i = 0; i < 25; ++i) {  // an invasion sends him home mid-swing
    // Damping moves the value a little per call, so it is set again before each step, as a game
    // loop would do.
    workman.SetFloat("Speed", 5, 0.1f, 0.02f);
    scene.Step(0.02f);
  }
  EXPECT_TRUE(workman.IsInState("Walk"));
  // The swing was left before its Finish event, and leaving the state must not fire it late.
  EXPECT_EQ(Count("Finish"), 0u);
  EXPECT_GT(Count("FootL") + Count("FootR"), 0u);
}

TEST_F(ShippedControllers, AnEnemyRunsAttacksAndCheers) {
  Animator& enemy = Make("enemy.json");
  enemy.SetFloat("Speed", 3);
  Run(1.4f);
  EXPECT_TRUE(enemy.IsInState("Run"));
  EXPECT_EQ(Count("FootL"), 2u);
  // Zeroed before the attack so that the enemy comes to rest in Idle afterwards instead of running
  // on.
  enemy.SetFloat("Speed", 0);
  enemy.SetTrigger("StartAttack");
  Run(1.0f);
  EXPECT_EQ(Count("Raise"), 1u);
  EXPECT_TRUE(enemy.IsInState("Idle"));
  enemy.SetTrigger("Win");
  Run(0.1f);
  EXPECT_TRUE(enemy.IsInState("Win"));
}

TEST_F(ShippedControllers, TheHorseGallopsAboveAWalk) {
  Animator& horse = Make("horse.json");
  for (int i = 0; i < 20; ++i) {
    horse.SetFloat("Speed", 6, 0.1f, 0.02f);
    scene.Step(0.02f);
  }
  EXPECT_TRUE(horse.IsInState("Run"));
  // Slowing uses a damping time of 0.02 s instead of 0.1, so the horse drops back to Idle within
  // the 0.4 s of this loop.
  for (int i = 0; i < 20; ++i) {
    horse.SetFloat("Speed", 0, 0.02f, 0.02f);
    scene.Step(0.02f);
  }
  EXPECT_TRUE(horse.IsInState("Idle"));
}

}  // namespace

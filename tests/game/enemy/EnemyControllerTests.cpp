/*
 * Spawns enemies and guards on a small test island and checks how they pick a target, strike, die,
 * pay a reward and come back from the pool. The base fixture builds the game in its constructor
 * from an enemy tuning, and subclasses hand it a stronger tuning or real clips; guards have their
 * own fixture because they stand on a tile instead of being spawned. Time moves through
 * game_.Step, a tenth of a second a step. Tests act through the world's AddEnemy and DamageEnemy
 * or by raising the static channels, and read results from the controllers, the castle's contact
 * points and probes that record each raise.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <vector>

#include "engine/anim/Animator.h"
#include "game/core/DependencyContainer.h"
#include "game/defence/CastleContactPoint.h"
#include "game/defence/CastleController.h"
#include "game/enemy/EnemyAnimatorController.h"
#include "game/enemy/SpecialEnemyController.h"
#include "game/resources/RewardController.h"
#include "tests/support/EnemyIsland.h"

namespace {

using Castle::CastleController;
using Enemy::EnemyController;
using testisland::ChannelProbe;
using testisland::TestGame;

// An invasion running on the enemy island, with no enemy spawned yet and a hero who does not
// strike back unless a test lets him.
class EnemyTest : public ::testing::Test {
 protected:
  // Tuning and timing have to be in the assets before Start builds the game from them. The hero
  // can be reached only after Start, so his reach is set last, and the three steps then carry the
  // game into the invasion.
  explicit EnemyTest(Enemy::EnemyUnit unit = Tuning(), bool animated = false)
      : game_(enemyisland::Tiles()) {
    if (animated) {
      game_.assets.folder = HEXHOLD_TEST_ASSET_DIR;  // the shipped clips: a blow lands on "Raise"
    }
    enemyisland::UseEnemies(game_, unit);
    game_.assets.game = Common::GameStorage(enemyisland::Timing(0.1f, 1000), {});
    game_.Start();
    // With no reach he takes no HP from the enemies, so the HP the tests compare changes only
    // through their own DamageEnemy calls.
    enemyisland::Hero(game_).attackDistance = 0;
    game_.Step(3);
  }

  // Static, because it supplies a constructor argument, both here and in the subclasses, before
  // any object exists to call it on.
  static Enemy::EnemyUnit Tuning() {
    Enemy::EnemyUnit unit;
    // Has to stay above the hits of 15 and 5 that are meant to wound and not to kill.
    unit.enemyBaseHP = 40;
    unit.enemyBasePower = 6;
    unit.playerDetectDistance = 0.5f;
    return unit;
  }

  // AddEnemy is followed by a step and a fresh look at the living, whose last entry is taken as
  // the newcomer. The reference is to the controller itself and not into the local vector, so
  // tests can go on using it after the enemy has died. At least one enemy must be alive here,
  // since back() on an empty vector is undefined.
  EnemyController& Spawn() {
    game_.World().AddEnemy();
    game_.Step();
    std::vector<EnemyController*> living = enemyisland::Living(game_);
    return *living.back();
  }
  CastleController& Castle() { return *game_.parts.session->Dependencies().GetCastleController(); }
  // Counted anew on each call, so a test can compare it with the number of points before and after
  // an enemy takes or gives up its place.
  size_t FreePoints() {
    size_t free = 0;
    for (const auto& point : Castle().contactPoints) {
      free += point->IsFree() ? 1 : 0;
    }
    return free;
  }

  TestGame game_;
  // Members are built before the constructor's body runs, so this probe already listens when Start
  // is called. In a recorded call, index 1 is the reward's value.
  ChannelProbe<glm::vec3, int> rewards_{ResourcesCode::RewardController::PlayRewardAction};
};

TEST_F(EnemyTest, ASpawnedEnemyWalksToItsAttackPointAndStrikesTheCastleBlowByBlow) {
  ASSERT_TRUE(game_.World().InvasionRunning());
  const int full = Castle().CastleHPInfo();
  EnemyController& enemy = Spawn();
  EXPECT_FALSE(enemy.CouldBeTheTarget()) << "still growing in";
  const glm::vec3 start = enemy.Owner().Position();
  game_.Step(80);  // 8 s: 10 units to walk, then blows every second
  EXPECT_TRUE(enemy.TargetIsCastle());
  ASSERT_NE(enemy.SelectedTarget(), nullptr);
  EXPECT_LT(glm::distance(enemy.Owner().Position(), enemy.SelectedTarget()->Position()),
            enemy.castleAttackDistance + 0.05f);
  EXPECT_LT(glm::distance(enemy.Owner().Position(), {0, 0, 0}), glm::distance(start, {0, 0, 0}));
  const int lost = full - Castle().CastleHPInfo();
  // Needed beside the remainder check below: a castle that was never hit has lost 0, and 0 % 6 is
  // 0 too.
  EXPECT_GT(lost, 0);
  // With a power of 6, three blows take 18 and leave no remainder, while a blow counted in part
  // would leave one.
  EXPECT_EQ(lost % enemy.CurrentPower(), 0) << "whole blows of the enemy's power";
  EXPECT_EQ(FreePoints(), Castle().contactPoints.size() - 1);
}

// All enemies are added without a step in between, so they compete for the points together. With 6
// points, 8 would be added and 6 would stay; the two without a point leave the world's count and
// raise no reward.
TEST_F(EnemyTest, EnemiesBeyondTheAttackPointsLeaveWithoutAReward) {
  const size_t points = Castle().contactPoints.size();
  for (size_t i = 0; i < points + 2; ++i) {
    game_.World().AddEnemy();
  }
  game_.Step(6);  // grown in, targets chosen
  EXPECT_EQ(game_.World().EnemyCount(), points);
  EXPECT_EQ(FreePoints(), 0u);
  EXPECT_EQ(rewards_.Count(), 0u);
}

TEST_F(EnemyTest, AKillingBlowPaysOnceAndTheEnemyGoesBackToThePoolForTheNextSpawn) {
  EnemyController& enemy = Spawn();
  game_.Step(5);
  // Noted now because the same object returns later: the pointer cannot tell two lives apart, the
  // serial can.
  const uint32_t life = enemy.lifeSerial;
  game_.World().DamageEnemy(enemy.Owner(), 15);
  EXPECT_EQ(enemy.CurrentHP(), enemy.StartingHP() - 15);
  EXPECT_TRUE(enemy.enemyUI->ActiveSelf()) << "the bar shows from the first hit";
  // From 40 the first hit leaves 25, and this one would lead to -75; the HP stops at 0.
  game_.World().DamageEnemy(enemy.Owner(), 100);  // below 0
  EXPECT_EQ(enemy.CurrentHP(), 0);
  // Paid inside the DamageEnemy call, as no step has run since. The contact point below is given
  // back just as early, before the shrink-out.
  EXPECT_EQ(rewards_.Count(), 1u);
  EXPECT_EQ(std::get<1>(rewards_.calls[0]), enemy.rewardValue);
  game_.World().DamageEnemy(enemy.Owner(), 100);  // dying: out of the world's table
  EXPECT_EQ(rewards_.Count(), 1u);
  EXPECT_EQ(game_.World().EnemyCount(), 0u);
  EXPECT_EQ(FreePoints(), Castle().contactPoints.size()) << "its point is free again";

  game_.Step(5);  // the shrink-out
  EXPECT_FALSE(enemy.Owner().ActiveSelf());
  // Spawned only after the old body is inactive, which is when the pool can hand it out again.
  EnemyController& next = Spawn();
  EXPECT_EQ(&next, &enemy) << "the pooled enemy is reused";
  EXPECT_EQ(next.CurrentHP(), next.StartingHP());
  EXPECT_NE(next.lifeSerial, life);
}

class AnimatedEnemyTest : public EnemyTest {
 protected:
  AnimatedEnemyTest() : EnemyTest(Tuning(), true) {}
};

// Killed as its attack starts, an enemy shrinks out before its clip's blow lands; reused, it
// starts as a new one (first state and clip, no target, no attack) and lands nothing of its past
// life while it grows in at the portal.
TEST_F(AnimatedEnemyTest, AnEnemyKilledAsItsAttackStartsLandsNoBlowInItsNextLife) {
  // One probe for each possible target, so a late blow is caught whether it lands on the castle or
  // on the hero.
  ChannelProbe<int> castleBlows(CastleController::DamageCastleAction);
  ChannelProbe<int> heroBlows(PlayerCode::PlayerController::DamageAction);
  EnemyController* first = nullptr;
  // The first life uses a fresh enemy; the following three check what the life before has left
  // behind in the same object.
  for (int life = 0; life < 4; ++life) {
    EnemyController& enemy = Spawn();
    if (first == nullptr) {
      first = &enemy;
    }
    EXPECT_EQ(&enemy, first) << "life " << life << ": the pooled enemy is reused";
    EXPECT_EQ(enemy.CurrentState(), enemy.startState);
    EXPECT_EQ(enemy.SelectedTarget(), nullptr);
    EXPECT_FALSE(enemy.TargetIsCastle()) << "life " << life;
    EXPECT_FALSE(enemy.InAttack());
    EXPECT_EQ(enemy.CurrentHP(), enemy.StartingHP());
    const engine::Animator* animator = enemy.enemyAnimator->enemyAnimator.Get();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsInState("Idle")) << "life " << life;
    // A trigger still set from the last life could start the attack clip again while the enemy is
    // growing in.
    EXPECT_FALSE(animator->IsTriggerSet(engine::Animator::StringToHash("StartAttack")));
    // Stops in the first frame of the attack, so the kill comes before the clip's blow. The limit
    // of 600 steps, a minute, makes an enemy that never attacks fail the assertion below instead
    // of looping forever.
    for (int frame = 0; frame < 600 && !enemy.InAttack(); ++frame) {
      game_.Step();
    }
    ASSERT_TRUE(enemy.InAttack()) << "life " << life;
    game_.World().DamageEnemy(enemy.Owner(), 1000000);
    game_.Step(10);  // the shrink-out, shorter than the clip's way to its blow
    ASSERT_FALSE(enemy.Owner().ActiveSelf());
  }
  EXPECT_EQ(castleBlows.Count(), 0u);
  EXPECT_EQ(heroBlows.Count(), 0u);
}

// A hit enemy's bar turns each frame to face the world UI anchor, the way the hero's does, with
// world up kept up (its right axis stays level), also while the enemy walks and turns.
TEST_F(EnemyTest, AShownBarFacesTheWorldUiAnchorWithWorldUpKeptUp) {
  EnemyController& enemy = Spawn();
  game_.Step(5);
  // The bar is hidden until the first hit, so the enemy is wounded before its bar is looked at.
  game_.World().DamageEnemy(enemy.Owner(), 5);
  const engine::SceneObject* anchor = game_.parts.session->Dependencies().GetWorldUiTarget();
  ASSERT_NE(anchor, nullptr);
  // Four samples, five steps apart, so the bar is checked over two seconds of movement and not in
  // one pose.
  for (int frame = 0; frame < 20; frame += 5) {
    game_.Step(5);
    const engine::SceneObject& bar = *enemy.enemyUI;
    const glm::vec3 toAnchor = glm::normalize(anchor->Position() - bar.Position());
    // A dot product of 0.9999 between unit vectors allows an angle of about 0.8 degrees.
    EXPECT_GT(glm::dot(bar.Forward(), toAnchor), 0.9999f);
    EXPECT_NEAR((bar.Rotation() * glm::vec3(1, 0, 0)).y, 0.0f, 1e-4f);
  }
}

TEST_F(EnemyTest, TheHeroAtExactlyTheDetectDistanceIsTheTargetAndOutOfItTheCastleAgain) {
  EnemyController& enemy = Spawn();
  game_.Step(5);
  engine::SceneObject& hero = enemyisland::Hero(game_).Owner();
  const glm::vec3 at = enemy.Owner().Position();
  hero.SetPosition(at + glm::vec3(enemy.playerDetectDistance, 0, 0));
  // Called directly and without a step, so the enemy cannot walk and change the distance just set.
  // At 0.5 the hero counts as detected, at 0.51 he does not.
  enemy.SelectTarget();
  EXPECT_FALSE(enemy.TargetIsCastle());
  EXPECT_EQ(enemy.SelectedTarget(), &hero);
  hero.SetPosition(at + glm::vec3(enemy.playerDetectDistance + 0.01f, 0, 0));
  enemy.SelectTarget();
  EXPECT_TRUE(enemy.TargetIsCastle());
}

TEST_F(EnemyTest, ANewDayRemovesTheSurvivorsWithoutRewardAndFreesTheirPoints) {
  Spawn();
  Spawn();
  game_.Step(5);
  ASSERT_EQ(game_.World().EnemyCount(), 2u);
  // The enemies leave the count and free their points within this raise; their bodies need the
  // steps below to disappear.
  Common::GameManager::StartPeriodAction.Raise();
  EXPECT_EQ(game_.World().EnemyCount(), 0u);
  EXPECT_EQ(FreePoints(), Castle().contactPoints.size());
  game_.Step(5);
  EXPECT_TRUE(enemyisland::Living(game_).empty());
  EXPECT_EQ(rewards_.Count(), 0u);
}

class StrongEnemyTest : public EnemyTest {
 protected:
  static Enemy::EnemyUnit Strong() {
    Enemy::EnemyUnit unit = Tuning();
    // High enough for the castle to fall within the test's ten seconds.
    unit.enemyBasePower = 100000;
    return unit;
  }
  StrongEnemyTest() : EnemyTest(Strong()) {}
};

// Two enemies strike the same castle, so the second may still have a blow to come when the first
// brings it down; the fall must be raised once all the same.
TEST_F(StrongEnemyTest, TheCastlesFallClearsTheEnemiesAndIsRaisedOnce) {
  ChannelProbe<> fall(Common::GameManager::GameFallAction);
  Spawn();
  Spawn();
  game_.Step(100);
  EXPECT_EQ(fall.Count(), 1u);
  EXPECT_EQ(game_.World().EnemyCount(), 0u);
  EXPECT_FALSE(game_.World().InvasionRunning());
}

// A guard standing on a tile of its own.
class GuardTest : public ::testing::Test {
 protected:
  explicit GuardTest(bool beatenBefore = false) : game_(enemyisland::Tiles()) {
    Environment::IslandTile post =
        testisland::Tile({-1, 0}, testisland::HexType::None, testisland::HexState::Open);
    // 101 is the number that goes into the player's past events when this guard is beaten.
    post.guard = Environment::IslandTile::Guard{101, Enemy::EnemyType::Lizard};
    game_.island.tiles.push_back(post);
    Enemy::EnemyUnit unit;
    unit.enemyBaseHP = 20;
    unit.rewardValue = 9;
    unit.playerDetectDistance = 1;
    enemyisland::UseEnemies(game_, unit);
    game_.assets.game = Common::GameStorage(enemyisland::Timing(1000, 60), {});
    if (beatenBefore) {
      // Written before Start, because the save is read while the game starts.
      game_.store.Set("_playerSave", R"({"<PastEvents>k__BackingField":[101]})");
    }
    game_.Start();
    game_.Step(5);
  }

  // Finds the guard's component even when it is beaten, which the tests rely on to ask Beaten()
  // afterwards.
  Enemy::SpecialEnemyController& Guard() {
    return *game_.scene.FindComponent<Enemy::SpecialEnemyController>();
  }

  TestGame game_;
  ChannelProbe<glm::vec3, int> rewards_{ResourcesCode::RewardController::PlayRewardAction};
};

TEST_F(GuardTest, AGuardStandsItsPostAndOnceBeatenIsRecordedAndPaysOnce) {
  ASSERT_EQ(game_.World().EnemyCount(), 1u);
  EXPECT_TRUE(Guard().CouldBeTheTarget());
  Guard().SelectTarget();
  // A spawned enemy falls back on the castle when the hero is out of reach; a guard ends up with
  // no target at all.
  EXPECT_EQ(Guard().SelectedTarget(), nullptr) << "the hero is far: the guard stands still";
  // More than its 20 HP, so one call beats it.
  game_.World().DamageEnemy(Guard().Owner(), 50);
  EXPECT_EQ(rewards_.Count(), 1u);
  const std::vector<int>& past = game_.GetPlayer().PastEvents();
  EXPECT_NE(std::find(past.begin(), past.end(), 101), past.end());
  Common::GameManager::StartPeriodAction.Raise();  // a new day does not bring it back
  game_.Step(10);
  EXPECT_TRUE(Guard().Beaten());
  EXPECT_EQ(game_.World().EnemyCount(), 0u);
}

class BeatenGuardTest : public GuardTest {
 protected:
  BeatenGuardTest() : GuardTest(true) {}
};

// The probe listens from before the start, so the zero also covers the loading of the save and the
// level's start: the guard is taken away, not killed again.
TEST_F(BeatenGuardTest, AGuardBeatenInThisSaveGameIsGoneAtLevelStartAndPaysNothing) {
  EXPECT_EQ(game_.World().EnemyCount(), 0u);
  EXPECT_TRUE(Guard().Beaten());
  EXPECT_EQ(rewards_.Count(), 0u);
}

}  // namespace

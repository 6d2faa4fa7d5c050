/*
 * Runs the hero inside a small stepped game and checks riding, the guide arrow, attacks, hit
 * points and resource crediting. A test places the hero or an enemy, sets the stick or raises one
 * of the game's static channels, steps some frames and reads the state back from the controller
 * and its scene objects. The stick holds its value until it is changed, so a test that wants the
 * hero at rest sets it to zero. Probes on the sound, particle and tutorial channels record what
 * the hero sends out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/nav/WalkArea.h"
#include "engine/scene/Visual.h"
#include "engine/ui/UiSlider.h"
#include "game/effects/ParticleController.h"
#include "game/effects/SoundManager.h"
#include "game/player/HeroAnimatorController.h"
#include "game/ui/TutorialSystem.h"
#include "game/world/VideoMaker.h"
#include "tests/game/player/HeroTestGame.h"

namespace {

using Common::GameManager;
using Common::ResourceType;
using herotest::HeroGame;
using PlayerCode::PlayerController;
using testisland::ChannelProbe;
using UserInterface::TutorialSystem;

constexpr float kPi = 3.14159265f;

// Drops the height, so that distances and directions are compared on the ground alone.
glm::vec3 Flat(glm::vec3 v) {
  return {v.x, 0, v.z};
}

// Each test gets its own game, already started and with its level running.
class PlayerControllerTest : public testing::Test {
 protected:
  PlayerController& StartGame() {
    game.Start();
    return game.Hero();
  }
  HeroGame game;
  // Must stay declared after `game`: members are initialized in order of declaration, and
  // StartGame uses `game` to start the level and find the hero.
  PlayerController& hero = StartGame();
};

TEST_F(PlayerControllerTest, IsAtTheSpawnPointAndFreeToRideOnceTheLevelHasStarted) {
  EXPECT_TRUE(hero.CanMove());
  const glm::vec3 spawn = game.Container().PlayerSpownPosition()->Position();
  EXPECT_LT(glm::distance(Flat(game.HeroObject().Position()), Flat(spawn)), 1e-4f);
  EXPECT_TRUE(game.HeroObject().CompareTag("Player"));
  EXPECT_EQ(hero.CurrentHP(), hero.playerHP);
}

// Stands outside the fixture because the fixture starts the level while it is being constructed.
TEST(PlayerControllerBeforeTheLevel, DoesNotMoveBeforeTheLevelStarts) {
  HeroGame game;
  game.game.Build(100);  // the loading bar takes 100 s: no level yet
  game.Step();
  ASSERT_FALSE(game.Hero().CanMove());
  const glm::vec3 before = game.HeroObject().Position();
  game.Stick({1, 0});
  game.Seconds(1);
  EXPECT_EQ(game.HeroObject().Position(), before);
}

TEST_F(PlayerControllerTest, AnyDeflectionRidesAtFullSpeed) {
  // The last stick is deflected by only about 0.07, yet must give the same speed as a full push.
  const glm::vec2 sticks[] = {{-0.1f, 0}, {-1, 0}, {0, -0.1f}, {0, -1}, {0, 0.1f}, {-0.05f, 0.05f}};
  for (const glm::vec2& stick : sticks) {
    // Every direction starts from the same open tile, so no ride begins where the one before it
    // ended.
    game.HeroObject().SetPosition(game.TileCenter({-1, 0}));
    game.Stick(stick);
    game.Step();  // the first frame turns the corner
    const glm::vec3 from = game.HeroObject().Position();
    game.Seconds(0.5f);
    const float travelled = glm::distance(Flat(game.HeroObject().Position()), Flat(from));
    // Half a second is 30 frames, so the distance expected is half of speedFactor, whatever the
    // length of the stick.
    EXPECT_NEAR(travelled, hero.speedFactor * 0.5f, 0.05f) << stick.x << ", " << stick.y;
    game.Stick({0, 0});
    game.Step();
  }
}

TEST_F(PlayerControllerTest, RidesRelativeToTheCamera) {
  engine::SceneObject& camera = *game.Container().GetCamera();
  struct Case {
    float yaw;
    glm::vec2 stick;
    glm::vec3 expected;
  };
  // The camera is also pitched by 50 degrees in each case. The expected vectors still have length
  // 1 on the ground, so the pitch must not shorten the move.
  const Case cases[] = {
      {0, {0, 1}, {0, 0, 1}},   // up on the screen is away from the camera
      {0, {1, 0}, {1, 0, 0}},   // right is the camera's right
      {90, {0, 1}, {1, 0, 0}},  // turned a quarter: up rides along +x
      {90, {1, 0}, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    camera.SetRotation(engine::MathUtil::Euler({50, c.yaw, 0}));
    game.Stick(c.stick);
    game.Step();  // the brain turns the camera back in its late step: read the move of this frame
    const glm::vec3 direction = hero.MoveVector();
    EXPECT_NEAR(direction.x, c.expected.x, 1e-3f) << "yaw " << c.yaw;
    EXPECT_NEAR(direction.z, c.expected.z, 1e-3f) << "yaw " << c.yaw;
  }
}

TEST_F(PlayerControllerTest, BodyTurnsAtItsRateAndKeepsItsFacingWithoutInput) {
  hero.rotationFactor = 1;  // a radian a second
  engine::SceneObject& body = *hero.playerBody;
  // Facing +z makes atan2(x, z) zero, so the angle read below is the turn itself, in radians.
  body.SetRotation(engine::MathUtil::LookRotation({0, 0, 1}));
  game.Stick({1, 0});  // ride +x: a quarter turn away
  game.Seconds(0.5f);
  const float turned = std::atan2(body.Forward().x, body.Forward().z);
  // One radian a second for half a second gives 0.5; the tolerance is a little under two frames of
  // turning, at 1/60 radian each.
  EXPECT_NEAR(turned, 0.5f, 0.03f);
  game.Stick({0, 0});
  game.Seconds(0.5f);
  EXPECT_NEAR(std::atan2(body.Forward().x, body.Forward().z), turned, 1e-4f);
  // About 1.07 radians are left of the quarter turn, which takes just over a second. Two seconds
  // would carry the body well past +x if the turn did not stop at the direction of travel.
  game.Stick({1, 0});
  game.Seconds(2);
  EXPECT_NEAR(std::atan2(body.Forward().x, body.Forward().z), kPi / 2, 1e-3f)
      << "never past the travel";
}

TEST_F(PlayerControllerTest, HorseSpeedFollowsTheRideAndDropsQuicklyWhenStopped) {
  engine::Animator* horse = hero.horseAnimatorController.Get();
  ASSERT_NE(horse, nullptr) << "the default scene loads the horse's controller";
  game.HeroObject().SetPosition(game.TileCenter({-2, 0}));
  game.Stick({1, 0});
  game.Seconds(0.5f);
  EXPECT_NEAR(horse->GetFloat(hero.speedKey), hero.speedFactor, 0.2f);
  EXPECT_TRUE(horse->IsInState("Run"));
  game.Stick({0, 0});
  // Six frames: the value has to fall from riding speed to nearly nothing in that time, not fade
  // out slowly.
  game.Seconds(0.1f);
  EXPECT_LT(horse->GetFloat(hero.speedKey), 0.2f);
}

TEST_F(PlayerControllerTest, CannotRideIntoTheFogOrOffTheIsland) {
  // No coins: riding through the tile's payment zone must not buy it.
  Common::Player& player = game.game.GetPlayer();
  player.GetResource(ResourceType::Coin, player.HaveResources(ResourceType::Coin));
  // East onto the tile for sale, then on toward the fogged (4, 0).
  game.HeroObject().SetPosition(game.TileCenter({2, 0}));
  game.Stick({1, 0});
  game.Seconds(4);
  const glm::vec3 p = game.HeroObject().Position();
  const engine::WalkArea& area = game.game.scene.Service<engine::WalkArea>();
  // Tiles have an outer radius of 2, so the side shared with (4, 0) lies 2 * cos(30°), about 1.73
  // units, east of the centre of (3, 0).
  const float edge = game.TileCenter({3, 0}).x + 2 * 0.8660254f;
  EXPECT_TRUE(area.OnFloor(p));
  EXPECT_GT(p.x, game.TileCenter({3, 0}).x) << "rode onto the tile for sale";
  // The 0.6 is the room kept between the hero's position and the edge of the walkable ground. Four
  // seconds of pushing let him come to rest against it.
  EXPECT_NEAR(p.x, edge - 0.6f, 0.01f) << "stopped a body short of the fog";
  // South, off the island's edge.
  game.Stick({0, -1});
  game.Seconds(4);
  EXPECT_TRUE(area.OnFloor(game.HeroObject().Position()));
}

// --- Guide arrow ------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, ArrowPointsAtTheNearestTileForSale) {
  // Neighbouring centres are about 3.46 units apart, so from one unit south the centre of (3, 0)
  // is about 3.6 away on the ground. Half of that falls between the arrow's limits of 1 and 3, so
  // the check below tests the halving and not a limit.
  game.HeroObject().SetPosition(game.TileCenter({2, 0}) + glm::vec3(0, 0, -1));
  game.Step();
  engine::SceneObject* target = hero.CurrentTarget();
  ASSERT_NE(target, nullptr);
  // The target is the tile's OpenImage object, not the object that owns the tile.
  EXPECT_EQ(target, game.game.Hex({3, 0}).OpenImage.Get());
  EXPECT_TRUE(hero.targeterArrow->ActiveSelf());
  EXPECT_EQ(hero.targeterRenderer->color, hero.progressColor);
  // The pivot turns over time, so its direction is read only after it has had two seconds to
  // settle.
  game.Seconds(2);
  const glm::vec3 pivot = hero.targeterContainer->Forward();
  const glm::vec3 toTarget =
      glm::normalize(Flat(target->Position() - game.HeroObject().Position()));
  EXPECT_GT(glm::dot(pivot, toTarget), 0.999f) << "the pivot turned to the tile";
  const float distance = glm::distance(target->Position(), game.HeroObject().Position());
  EXPECT_NEAR(hero.targeterArrow->LocalPosition().z, std::clamp(distance * 0.5f, 1.0f, 3.0f), 0.01f)
      << "half the distance out, 1 to 3 units";
}

TEST_F(PlayerControllerTest, ArrowHidesWithinOneAndAHalfUnitsOfItsTarget) {
  engine::SceneObject& marker = game.game.scene.CreateObject("Tutorial marker");
  marker.SetPosition(game.TileCenter({-1, 0}));
  game.game.assets.tutorial.SetTutorialTarget(&marker);
  // The expected state flips from case to case, so the arrow is seen both hiding and coming back.
  const std::pair<float, bool> cases[] = {{1.4f, false}, {1.6f, true}, {0.0f, false}, {5.0f, true}};
  for (const auto& [distance, shown] : cases) {
    game.HeroObject().SetPosition(marker.Position() + glm::vec3(0, 0, distance));
    game.Step();
    EXPECT_EQ(hero.CurrentTarget(), &marker) << "the tutorial's marker comes before tiles for sale";
    EXPECT_EQ(hero.targeterArrow->ActiveSelf(), shown) << distance;
  }
  // The assets hold a plain pointer to the marker; it is cleared so that they do not keep pointing
  // at a scene object while the game is torn down.
  game.game.assets.tutorial.SetTutorialTarget(nullptr);
}

TEST_F(PlayerControllerTest, EnemiesTakeOverTheArrowWithinTheDetectDistanceOrInAnInvasion) {
  game.HeroObject().SetPosition({0, 0, -1.8f});
  const glm::vec3 hero0 = game.HeroObject().Position();
  testisland::TestEnemy& far = game.AddEnemy(hero0 + glm::vec3(-8, 0, 0));
  game.Step();
  EXPECT_NE(hero.CurrentTarget(), &far.Owner()) << "8 units: outside the detect distance";
  // CurrentEnemy and CurrentTarget are separate: the nearest enemy is known at any of these
  // distances, but takes the arrow only when near enough or during an invasion.
  EXPECT_EQ(hero.CurrentEnemy(), &far) << "still the nearest enemy";

  GameManager::StartInvasionAction.Raise();
  game.Step();
  EXPECT_EQ(hero.CurrentTarget(), &far.Owner()) << "any enemy during an invasion";
  EXPECT_EQ(hero.targeterRenderer->color, hero.invasionColor);
  // The invasion has to end before the next enemy appears; otherwise that enemy would get the
  // arrow at any distance and the 6.9 would prove nothing.
  GameManager::FinishInvasionAction.Raise();

  testisland::TestEnemy& near = game.AddEnemy(hero0 + glm::vec3(-6.9f, 0, 0));
  game.Step();
  EXPECT_EQ(hero.CurrentTarget(), &near.Owner()) << "6.9 units: within 7";
  EXPECT_TRUE(hero.targeterArrow->ActiveSelf());
}

// --- Attack -----------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, AttacksOnlyWhatIsCloseAndInFront) {
  struct Case {
    float distance;
    float degrees;  // off the body's facing
    bool attacks;
  };
  // The pairs mark the limits of a strike: 3.0 units is in reach and 3.05 is not, 59 degrees off
  // the facing is in front and 60 is not. A negative angle puts the enemy on the other side, which
  // must make no difference.
  const Case cases[] = {{3.0f, 0, true},   {3.0f, 60, false},  {2.0f, 59, true},
                        {3.05f, 0, false}, {1.0f, 120, false}, {0.5f, -45, true}};
  engine::Animator* rider = hero.playerAnimatorController.Get();
  ASSERT_NE(rider, nullptr);
  for (const Case& c : cases) {
    // An enemy in reach is struck again each attackDuration; the case's enemy goes after one look.
    const glm::vec3 at = game.TileCenter({-1, 0});
    game.HeroObject().SetPosition(at);
    hero.playerBody->SetRotation(engine::MathUtil::LookRotation({0, 0, -1}));
    // At 0 degrees the enemy stands at (0, 0, -distance) from the hero, straight ahead. At 120
    // degrees the cosine is -0.5, so z becomes half the distance on the + side, behind him.
    const float a = c.degrees * kPi / 180.0f;
    // The body faces -z; the enemy stands `degrees` round from it.
    testisland::TestEnemy& enemy =
        game.AddEnemy(at + glm::vec3(std::sin(a), 0, -std::cos(a)) * c.distance, 1000);
    // One frame is enough: starting a strike makes CanAttack false at once, and it stays false
    // until attackDuration has passed.
    game.Step();
    EXPECT_EQ(!hero.CanAttack(), c.attacks) << c.distance << " at " << c.degrees;
    // Taken out of the world's table before it is destroyed, so that the world is not left with an
    // entry for an object that is gone.
    game.game.World().RemoveEnemy(enemy.Owner());
    game.game.scene.Destroy(enemy.Owner());
    game.Seconds(1.05f);  // past attackDuration: the hero may strike again
    EXPECT_TRUE(hero.CanAttack());
  }
}

TEST_F(PlayerControllerTest, TheHitFrameDamagesTheNearestEnemyOnce) {
  // The probes are set up before the enemy exists, so they hear the whole strike.
  ChannelProbe<glm::vec3, Effects::ParticleType> particles(
      Effects::ParticleController::PlayParticleAction);
  ChannelProbe<SoundManagerCode::SoundType> sounds(
      SoundManagerCode::SoundManager::PlaySomeSoundOnce);
  game.HeroObject().SetPosition({0, 0, -1.8f});
  hero.playerBody->SetRotation(engine::MathUtil::LookRotation({-1, 0, 0}));
  // Two units straight ahead of the hero, who was just turned to face -x, so the strike begins
  // without any input.
  testisland::TestEnemy& enemy = game.AddEnemy({-2, 0, -1.8f}, 12);
  game.Seconds(0.5f);  // the attack clip reaches its hit frame at 0.3 s
  // Half a second covers the hit frame but not a second strike, so exactly one blow's worth of hit
  // points is gone.
  EXPECT_EQ(enemy.hp, 12 - hero.playerAttackPower);
  // Stops the test here if nothing was recorded, because calls[0] is read next.
  ASSERT_EQ(particles.Count(), 1u);
  EXPECT_EQ(std::get<1>(particles.calls[0]), Effects::ParticleType::EnemyHit);
  EXPECT_NEAR(std::get<0>(particles.calls[0]).y, enemy.Owner().Position().y + 1, 1e-4f);
  EXPECT_GE(sounds.Count(), 1u);

  enemy.inited = false;  // it has begun dying: out of the world's table and no target
  // Raises by hand the channel that carries the hit frame. The hero must then check the enemy
  // again and neither damage it nor play the effect.
  PlayerCode::HeroAnimatorController::AttackAction.Raise();
  EXPECT_EQ(enemy.hp, 12 - hero.playerAttackPower);
  EXPECT_EQ(particles.Count(), 1u);
}

// --- Hit points -------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, ALethalBlowSendsTheHeroBackToTheSpawnPointWithFullHitPoints) {
  const glm::vec3 spawn = game.Container().PlayerSpownPosition()->Position();
  game.HeroObject().SetPosition(game.TileCenter({1, 1}));
  // The hero starts with 100: this blow leaves 20, a fifth of the bar, and the 30 that follows is
  // more than he has left.
  PlayerController::DamageAction.Raise(80);
  EXPECT_EQ(hero.CurrentHP(), 20);
  EXPECT_TRUE(hero.playerUI->ActiveSelf()) << "a blow shows the bar";
  EXPECT_FLOAT_EQ(hero.hpSlider->Value(), 0.2f);
  PlayerController::DamageAction.Raise(30);
  EXPECT_EQ(hero.CurrentHP(), hero.playerHP);
  EXPECT_FLOAT_EQ(hero.hpSlider->Value(), 1);
  EXPECT_LT(glm::distance(Flat(game.HeroObject().Position()), Flat(spawn)), 1e-4f);
}

TEST_F(PlayerControllerTest, BarFollowsThePhasesAndTheUiSwitches) {
  EXPECT_FALSE(hero.playerUI->ActiveSelf());
  GameManager::StartInvasionAction.Raise();
  EXPECT_TRUE(hero.InvasionMode());
  EXPECT_TRUE(hero.playerUI->ActiveSelf());
  // Leaves him short of full health, so that the count after StartPeriodAction tells of a refill
  // and not of a hero who was never hurt.
  PlayerController::DamageAction.Raise(10);
  GameManager::FinishInvasionAction.Raise();
  EXPECT_FALSE(hero.InvasionMode());
  EXPECT_FALSE(hero.playerUI->ActiveSelf());
  GameManager::StartPeriodAction.Raise();
  EXPECT_EQ(hero.CurrentHP(), hero.playerHP);

  Environment::VideoMaker::SwitchOffAllUIAction.Raise();
  PlayerController::DamageAction.Raise(10);
  EXPECT_FALSE(hero.playerUI->ActiveSelf()) << "switched off: blows do not show it";
  GameManager::StartInvasionAction.Raise();
  EXPECT_FALSE(hero.playerUI->ActiveSelf());
  // The invasion began while the UI was off. Switching it on has to show the bar straight away,
  // without waiting for another blow.
  Environment::VideoMaker::SwitchOnAllUIAction.Raise();
  EXPECT_TRUE(hero.playerUI->ActiveSelf());
}

// The bar belongs to an invasion: what ends one (its end, a fall) hides it, and the UI switched
// back on (P) shows it only while one runs.
TEST_F(PlayerControllerTest, TheBarStaysHiddenOutsideAnInvasion) {
  struct Case {
    const char* name;
    // A plain function pointer will do, because the lambdas below capture nothing.
    void (*endInvasion)();
  };
  const Case cases[] = {
      {"invasion finished", [] { GameManager::FinishInvasionAction.Raise(); }},
      {"castle fallen", [] { GameManager::GameFallAction.Raise(); }},
  };
  // Both cases run on the same hero, so the second also shows that the first left nothing behind
  // that keeps the bar up or stops it from appearing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameManager::StartInvasionAction.Raise();
    ASSERT_TRUE(hero.playerUI->ActiveSelf());
    c.endInvasion();
    EXPECT_FALSE(hero.playerUI->ActiveSelf());
    GameManager::StartTutorialAction.Raise();  // play again: the new game's first step
    EXPECT_FALSE(hero.playerUI->ActiveSelf());
    Environment::VideoMaker::SwitchOffAllUIAction.Raise();
    Environment::VideoMaker::SwitchOnAllUIAction.Raise();
    EXPECT_FALSE(hero.playerUI->ActiveSelf()) << "the UI back on shows no bar at full health";
  }
}

TEST_F(PlayerControllerTest, TheHitPointBarFacesTheWorldUiAnchor) {
  game.Step();
  const glm::vec3 toAnchor =
      game.Container().GetWorldUiTarget()->Position() - hero.playerUI->Position();
  // The height counts here, unlike in the riding checks: the bar tilts toward the anchor as well
  // as turning to it, to within about 0.8 degrees.
  EXPECT_GT(glm::dot(hero.playerUI->Forward(), glm::normalize(toAnchor)), 0.9999f);
}

TEST_F(PlayerControllerTest, AFallPutsTheHeroBackAtTheSpawnPoint) {
  const glm::vec3 spawn = game.Container().PlayerSpownPosition()->Position();
  game.HeroObject().SetPosition(game.TileCenter({-1, 0}));
  // Called directly instead of raising GameFallAction, so only the hero's own reaction is tested.
  // No frame is stepped, so he must be back and free to move when the call returns.
  hero.GameFallReaction();
  EXPECT_LT(glm::distance(Flat(game.HeroObject().Position()), Flat(spawn)), 1e-4f);
  EXPECT_TRUE(hero.CanMove());
}

// --- Crediting --------------------------------------------------------------------------------

TEST_F(PlayerControllerTest, CollectAndSellWatchesEndTheirTutorialSteps) {
  ChannelProbe<> finished(TutorialSystem::FinishTutorialStepAction);
  Common::Player& player = game.game.GetPlayer();
  // With none held at the start, the amount held and the amount collected are the same number in
  // the checks that follow.
  ASSERT_EQ(player.HaveResources(ResourceType::Wood), 0);
  TutorialSystem::StartCollectResourcesAction.Raise(ResourceType::Wood, 10);
  hero.AddResource(ResourceType::Wood, 10);
  EXPECT_EQ(finished.Count(), 0u) << "10 is not more than 10";
  hero.AddResource(ResourceType::Wood, 1);
  EXPECT_EQ(finished.Count(), 1u);
  hero.AddResource(ResourceType::Wood, 1);
  EXPECT_EQ(finished.Count(), 1u) << "the watch has ended";

  // The iron must be there before the sale watch starts, because the level that ends the step is
  // worked out from the stock at that moment: 8 held less 5 to sell gives 3. Sales are credited as
  // negative amounts.
  hero.AddResource(ResourceType::Iron, 8);
  TutorialSystem::StartSaleResourcesAction.Raise(ResourceType::Iron, 5);
  hero.AddResource(ResourceType::Iron, -4);
  EXPECT_EQ(finished.Count(), 1u) << "4 left, the step ends at 3";
  hero.AddResource(ResourceType::Iron, -1);
  EXPECT_EQ(finished.Count(), 2u);
  EXPECT_EQ(player.HaveResources(ResourceType::Iron), 3);
  EXPECT_EQ(player.HaveResources(ResourceType::Wood), 12);
}

TEST_F(PlayerControllerTest, SellingMoreThanIsHeldEndsWhenAllIsSold) {
  ChannelProbe<> finished(TutorialSystem::FinishTutorialStepAction);
  hero.AddResource(ResourceType::Stone, 2);
  // 2 held less 5 to sell would be -3, which the stock can never reach, so the watch must end at 0
  // instead: not with one left, but when the last one goes.
  TutorialSystem::StartSaleResourcesAction.Raise(ResourceType::Stone, 5);
  hero.AddResource(ResourceType::Stone, -1);
  EXPECT_EQ(finished.Count(), 0u);
  hero.AddResource(ResourceType::Stone, -1);
  EXPECT_EQ(finished.Count(), 1u);
}

}  // namespace

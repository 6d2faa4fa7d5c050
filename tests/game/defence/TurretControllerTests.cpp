/*
 * Runs a tower, its status bar and a castle cannon in a small test island, and checks when they
 * search, aim, fire, stop and offer an upgrade. The fixture sets the assets and game parameters
 * first, then starts the game and steps it into an invasion, so a test begins with a searching
 * tower and adds its own enemy if it needs one. The game's static actions, raised by hand, move
 * the turrets between phases. The check on allowed impacts builds its own scene and a flat
 * navigation surface instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Visual.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/core/DependencyContainer.h"
#include "game/core/Hex.h"
#include "game/defence/BallisticProjectile.h"
#include "game/defence/BallisticSolver.h"
#include "game/defence/CastleController.h"
#include "game/defence/CastleTurretController.h"
#include "game/defence/TurretController.h"
#include "game/defence/TurretStatusBar.h"
#include "game/world/HexController.h"
#include "tests/support/TestIsland.h"

namespace {

using testisland::HexState;
using testisland::HexType;
using testisland::TestEnemy;
using testisland::TestGame;
using testisland::Tile;
using Tower::CanonState;
using Tower::TurretController;

// A castle, a tower south-east of it and an enemy the tests place by hand (it stands still).
class TurretTest : public ::testing::Test {
 protected:
  // Everything set in this body has to come before Start, which begins the game with these assets
  // and parameters. A derived fixture passes another number of muzzles to get a different gun.
  explicit TurretTest(int muzzles = 3, int castleLevel = 1)
      : game_({Tile({0, 0}, HexType::Castle, HexState::Open),
               Tile({1, -1}, HexType::Tower, HexState::Open),
               Tile({1, 0}, HexType::None, HexState::Open),
               Tile({0, -1}, HexType::None, HexState::Open),
               Tile({2, -1}, HexType::None, HexState::Open)}) {
    game_.island.tiles[0].start.SetHexLevel(castleLevel);
    auto& gun = game_.assets.invasion.tower.gun;
    gun.muzzles.clear();
    // The muzzles stand side by side, 0.1 apart: three of them have x at 0, 0.1 and 0.2.
    for (int i = 0; i < muzzles; ++i) {
      gun.muzzles.push_back({0.1f * static_cast<float>(i), 0, 0.6f});
    }
    game_.assets.invasion.castle.cannons.clear();
    game_.assets.invasion.castle.cannons.push_back({1, 2.3f, 1});
    Common::GameBaseParameters parameters;
    // The short period lets the three steps after Start reach the invasion, and the long invasion
    // outlasts the tests, the longest of which plays about 8 seconds.
    parameters.PeriodDuration = 0.1f;
    parameters.InvasionDuration = 1000;
    // Spacing this wide keeps the game from sending enemies of its own during a test, so the ones
    // placed by hand are the only targets.
    parameters.BaseTimeBetweenEnemies = 1e6f;
    parameters.MinimumTimeBetweenEnemies = 1e6f;
    parameters.GradeColors = {engine::Color::White(), {1, 0, 0, 1}, {0, 1, 0, 1}};
    Common::BuildingSettings tower;
    tower.BuildingType = HexType::Tower;
    tower.CastleDependency = 1;
    Common::BuildingSettings castle;
    castle.BuildingType = HexType::Castle;
    game_.assets.game = Common::GameStorage(parameters, {castle, tower});
    game_.SetEnemies({testisland::EnemyKind(Enemy::EnemyType::Lizard, "Lizard")});
    game_.Start();
    game_.Step(3);  // the invasion runs
  }

  // This method shares its name with the namespace. Before `::` the language ignores functions in
  // name lookup, so `Tower::TurretStatusBar` still finds the namespace inside the class.
  TurretController& Tower() { return *game_.Hex({1, -1}).turretController; }
  Tower::TurretStatusBar& Bar() { return *Tower().statusBar; }
  // A still enemy `offset` from the tower, with hit points to spare.
  TestEnemy& EnemyNear(glm::vec3 offset) {
    engine::SceneObject& object =
        game_.scene.CreateObject("enemy", game_.World().enemiesContainer.Get());
    object.SetTag("Enemy");
    engine::Collider::AddSphere(object, 0.4f, false, {0, 0.4f, 0});
    object.SetPosition(Tower().Owner().Position() + offset);
    auto& enemy = object.AddComponent<TestEnemy>();
    enemy.hp = 100000;
    game_.World().AddEnemy(enemy);
    return enemy;
  }
  // Counts the shells in flight; the list also holds the free ones waiting to be used.
  int BusyShells() {
    int busy = 0;
    for (const auto& shell : Tower().Projectiles()) {
      busy += shell->IsFree() ? 0 : 1;
    }
    return busy;
  }

  TestGame game_;
};

TEST_F(TurretTest, AVolleyFiresOneShellFromEveryMuzzleAndTheNextWaitsForTheCooldown) {
  ASSERT_EQ(Tower().State(), CanonState::Searching);
  EnemyNear({3, 0, -1});
  std::vector<double> volleys;
  int seen = 0;
  // 400 frames of 0.02 make 8 seconds of game time, in which at least two volleys must fall.
  game_.dt = 0.02f;
  for (int frame = 0; frame < 400; ++frame) {
    game_.Step();
    // A change in the counter marks the frame of a volley, so the time noted is that frame's game
    // time and the shells are counted before they can land.
    if (Tower().Volleys() != seen) {
      seen = Tower().Volleys();
      volleys.push_back(game_.scene.GetTime().GameTime());
      if (seen == 1) {
        EXPECT_EQ(BusyShells(), 3) << "three muzzles, three shells";
      }
    }
  }
  // With fewer than two volleys the loop below would compare nothing and pass.
  ASSERT_GE(volleys.size(), 2u);
  for (size_t i = 1; i < volleys.size(); ++i) {
    EXPECT_GE(volleys[i] - volleys[i - 1], Tower().cooldownTime) << "volley " << i;
  }
}

TEST_F(TurretTest, AnEnemyExactlyAtTheShotDistanceIsFound) {
  // The limit itself is within reach: the distance along x equals shotDistance exactly.
  EnemyNear({Tower().shotDistance, 0, 0});
  game_.Step();
  EXPECT_EQ(Tower().State(), CanonState::Aiming);
}

TEST_F(TurretTest, ATowerBarOffersTheUpgradeOnlyWhenTheCastleIsAheadByTheDependency) {
  Common::GameManager::StartPeriodAction.Raise();
  EXPECT_EQ(Tower().State(), CanonState::Stoped);
  EXPECT_EQ(Bar().levelText->Text(), "塔楼\n等级 1");
  Bar().ConfigureButton();  // castle 1, tower 1, dependency 1
  EXPECT_FALSE(Bar().normalMode->ActiveSelf());
  EXPECT_TRUE(Bar().needCastleMode->ActiveSelf());
  // The castle level asked for is the tower's level plus the dependency: 1 + 1 = 2 here, and 2 + 1
  // = 3 after the upgrade below.
  EXPECT_EQ(Bar().castlrLevelText->Text(), "等级 2");

  game_.parts.session->Dependencies().GetCastleController()->ConcreteHex()->SetHexLevel(2);
  // Adds the difference, so the balance is exactly 100 whatever the game began with, and a
  // purchase for 100 leaves 0.
  game_.GetPlayer().AddResource(Common::ResourceType::Coin, 100 - game_.GetPlayer().GetCoinInfo());
  Bar().ConfigureButton();
  EXPECT_TRUE(Bar().normalMode->ActiveSelf());
  EXPECT_EQ(Bar().upgradeCost->Text(), "100");
  ASSERT_TRUE(Bar().upgradeButton->Interactable());
  Bar().upgradeButton->OnClick();
  EXPECT_EQ(Tower().ConcreteHex()->GetHexLevel(), 2);
  EXPECT_EQ(game_.GetPlayer().GetCoinInfo(), 0);
  // Green is the entry at index 2 of GradeColors, so the new level 2 is itself the index.
  EXPECT_EQ(Tower().turretRenderer->color, (engine::Color{0, 1, 0, 1}));
  EXPECT_TRUE(Bar().needCastleMode->ActiveSelf()) << "caught up with the castle";
  EXPECT_EQ(Bar().castlrLevelText->Text(), "等级 3");
}

TEST_F(TurretTest, ACannonShowsFromTheCastlesFirstLevelAndSearchesOnlyWhenShown) {
  auto& castle = *game_.parts.session->Dependencies().GetCastleController();
  ASSERT_EQ(castle.castleTurrets.size(), 1u);
  Tower::CastleTurretController& cannon = *castle.castleTurrets[0];
  EXPECT_TRUE(cannon.turretPlatform->ActiveSelf());
  EXPECT_EQ(cannon.State(), CanonState::Searching);
  Common::GameManager::GameFallAction.Raise();
  EXPECT_EQ(cannon.State(), CanonState::Stoped) << "cannons stop at the fall";
  // The level alone does not refresh the cannons; ConfigureCastle is called to apply it. The
  // invasion is raised only afterwards, so the cannon is already hidden when the signal to search
  // arrives.
  castle.ConcreteHex()->SetHexLevel(0);
  castle.ConfigureCastle();
  Common::GameManager::StartInvasionAction.Raise();
  EXPECT_FALSE(cannon.turretPlatform->ActiveSelf());
  EXPECT_EQ(cannon.State(), CanonState::Stoped) << "hidden: it stays stopped";
}

class MuzzlelessTurretTest : public TurretTest {
 protected:
  MuzzlelessTurretTest() : TurretTest(0) {}
};

TEST_F(MuzzlelessTurretTest, AGunWithoutMuzzlesStaysStopped) {
  // Nearer than the enemy that draws volleys from the three-muzzle tower, so the lack of muzzles
  // is what keeps this one stopped.
  EnemyNear({2, 0, 0});
  game_.Step(20);
  EXPECT_EQ(Tower().State(), CanonState::Stoped);
  EXPECT_TRUE(Tower().Projectiles().empty());
}

TEST(TurretFireTest, AnImpactBeyondZ24IsNeverFiredAtAndAtZ24ItIs) {
  engine::Scene scene;
  engine::NavWorld& navigation = scene.Service<engine::NavWorld>();
  engine::NavWorld::Source ground;
  // The flat ground at height 0 reaches z = 30, so the refusal at 24.5 comes from the limit on z
  // and not from a missing surface.
  ground.vertices = {{-30, 0, -30}, {30, 0, -30}, {30, 0, 30}, {-30, 0, 30}};
  // Both triangles are wound so that their normals point up, along +y.
  ground.triangles = {0, 2, 1, 0, 3, 2};
  ASSERT_TRUE(navigation.Build(ground));
  // Passing this vector as both directions makes the barrel perfectly aligned, which leaves the
  // impact point to decide the result.
  const glm::vec3 along{0, 0.3f, 1};
  EXPECT_TRUE(TurretController::FireAllowed(&navigation, {0, 0, 24.0f}, along, along));
  EXPECT_FALSE(TurretController::FireAllowed(&navigation, {0, 0, 24.5f}, along, along));
  EXPECT_TRUE(TurretController::FireAllowed(&navigation, {0, 0, -24.0f}, along, along));
  EXPECT_FALSE(TurretController::FireAllowed(&navigation, {0, 0, 10}, along, {1, 0, 0}))
      << "barrel not aligned";
  EXPECT_FALSE(TurretController::FireAllowed(&navigation, {0, 5, 10}, along, along))
      << "impact off the surface";
}

TEST_F(TurretTest, AShellFlownFrameByFrameLandsWhereAMovingTargetIsAtImpactTime) {
  const glm::vec3 from = Tower().Owner().Position() + glm::vec3(0, 3, 0);
  // The -3 cancels the height added to `from`, so the target moves at the level of the tower's
  // base.
  const glm::vec3 start = from + glm::vec3(4, -3, 1);
  const glm::vec3 velocity{-0.8f, 0, 1.1f};
  glm::vec3 fire{0};
  glm::vec3 impact{0};
  float gravity = 0;
  double time = 0;
  // The solver fills the last four arguments. Only the impact point and the flight time are used
  // afterwards.
  ASSERT_TRUE(Tower::BallisticSolver::Solve_ballistic_arc_lateral(from, 10, start, velocity, 5,
                                                                  fire, gravity, impact, time));
  Tower::BallisticProjectile* shell = nullptr;
  // No enemy has been placed, so the tower is not using its shells. The loop keeps the last free
  // one, though any would do.
  for (const auto& ref : Tower().Projectiles()) {
    if (ref->IsFree()) {
      shell = ref.Get();
    }
  }
  ASSERT_NE(shell, nullptr);
  game_.dt = 1.0f / 60;
  shell->Shot(from, impact, static_cast<float>(time), 6);
  double elapsed = 0;
  glm::vec3 landed{0};
  // The body is switched off when the flight ends. The cap of 5 seconds stops the loop should that
  // not happen.
  while (shell->projBody->ActiveSelf() && elapsed < 5) {
    landed = shell->Owner().Position();
    game_.Step();
    elapsed += game_.dt;
  }
  const glm::vec3 target = start + velocity * static_cast<float>(time);
  // The landing is noticed only at whole frames, so the time may be off by two of them, about
  // 0.033 seconds.
  EXPECT_NEAR(elapsed, time, 2.0 / 60);
  EXPECT_LT(glm::distance(shell->Owner().Position(), target), 0.05f);
  (void)landed;
}

}  // namespace

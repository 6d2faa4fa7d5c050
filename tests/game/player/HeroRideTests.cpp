// The hero on the shipped island: from the spawn point, steered with the joystick, to a tile
// chosen on the map, with the guide arrow on the nearest tile that can be bought.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <memory>
#include <vector>

#include "engine/nav/NavWorld.h"
#include "engine/nav/WalkArea.h"
#include "game/core/AssetErrors.h"
#include "game/session/AssetLoader.h"
#include "game/session/GameContent.h"
#include "game/ui/TutorialStorage.h"
#include "tests/game/player/HeroTestGame.h"

namespace {

class HeroRideTest : public testing::Test {
 protected:
  void SetUp() override {
    Common::GameContent content;
    Common::AssetErrors errors;
    ASSERT_TRUE(Common::GameContent::Load(Common::AssetLoader::DefaultFolder(), content, errors));
    game = std::make_unique<testisland::TestGame>(content.island.tiles);
    game->island.outerRadius = content.island.outerRadius;
    game->assets = std::move(content.assets);
    game->dt = 1.0f / 60.0f;
    game->Start();
  }

  Common::DependencyContainer& Container() { return game->parts.session->Dependencies(); }
  PlayerCode::PlayerController& Hero() { return *Container().GetPlayerController(); }

  // Steers as a player would: the stick pushed toward `target` as the camera sees it.
  void SteerToward(const glm::vec3& target) {
    const engine::SceneObject& camera = *Container().GetCamera();
    glm::vec3 toTarget = target - Hero().Owner().Position();
    toTarget.y = 0;
    glm::vec3 right = camera.Right();
    glm::vec3 up = camera.Up();
    right.y = up.y = 0;
    const glm::vec2 stick(glm::dot(toTarget, glm::normalize(right)),
                          glm::dot(toTarget, glm::normalize(up)));
    game->scene.Service<engine::JoystickInput>().SetAxis(
        glm::length(stick) > 0 ? glm::normalize(stick) : stick);
  }

  std::unique_ptr<testisland::TestGame> game;
};

TEST_F(HeroRideTest, RidesFromTheSpawnPointToAChosenTile) {
  PlayerCode::PlayerController& hero = Hero();
  ASSERT_TRUE(hero.CanMove());
  const glm::vec3 spawn = Container().PlayerSpownPosition()->Position();
  EXPECT_LT(glm::distance(hero.Owner().Position(), spawn), 0.01f);

  // The arrow: on the tutorial's marker while it has one, else on the nearest tile for sale.
  game->Step();
  const engine::SceneObject* marker = game->assets.tutorial.TutorialTarget();
  const engine::SceneObject* nearest =
      game->World().GetNearestAvailableHex(hero.Owner().Position());
  ASSERT_NE(nearest, nullptr);
  EXPECT_EQ(hero.CurrentTarget(), marker != nullptr ? marker : nearest);

  // Ride to the meadow north-east of the forest, (1, 1), for sale at the start.
  ASSERT_EQ(game->State({1, 1}), Environment::HexState::Available);
  const glm::vec3 goal = game->Hex({1, 1}).Owner().Position();
  const engine::WalkArea& area = game->scene.Service<engine::WalkArea>();
  float seconds = 0;
  while (glm::distance(hero.Owner().Position(), goal) > 0.3f && seconds < 10) {
    SteerToward(goal);
    game->Step();
    seconds += game->dt;
    ASSERT_TRUE(area.OnFloor(hero.Owner().Position())) << "left the ground at " << seconds << " s";
  }
  EXPECT_LE(glm::distance(hero.Owner().Position(), goal), 0.3f) << "after " << seconds << " s";
  EXPECT_LT(seconds, 4.0f) << "a straight ride";
}

TEST_F(HeroRideTest, EnemiesCanWalkFromTheEastPortalToTheCastle) {
  engine::NavWorld& nav = game->scene.Service<engine::NavWorld>();
  ASSERT_TRUE(nav.HasSurface());
  const glm::vec3 portal = game->Hex({4, 0}).Owner().Position();  // open, beyond tiles not bought
  const glm::vec3 castle = game->Hex({0, 0}).Owner().Position();
  std::vector<glm::vec3> corners;
  EXPECT_EQ(nav.FindPath(portal, castle, corners), engine::NavWorld::PathResult::Complete);
}

}  // namespace

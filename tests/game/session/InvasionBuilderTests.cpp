#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Scene.h"
#include "game/core/Player.h"
#include "game/lifecycle/GameManager.h"
#include "game/lifecycle/PlayerStorage.h"
#include "game/session/GameSession.h"
#include "game/world/WorldController.h"
#include "tests/support/ShippedGame.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game's navigation crowd holds as many agents as scene/invasion.json says, from the
// surface built when the island is ready.
class CrowdCapacity : public testing::Test, protected testsupport::ShippedGame {};

TEST_F(CrowdCapacity, ComesFromTheInvasionAssets) {
  int shipped = 0;
  ASSERT_TRUE(Build(7, [&](Common::GameContent& loaded) {
    shipped = loaded.assets.invasion.crowdCapacity;
    loaded.assets.invasion.crowdCapacity = 7;
  }));
  EXPECT_EQ(shipped, 128);
  for (int i = 0; i < 150; ++i) {
    scene.Step(kFrame);  // the loading bar fills and the island is built
  }
  const engine::NavWorld& navigation = scene.Service<engine::NavWorld>();
  ASSERT_TRUE(navigation.HasSurface());
  EXPECT_EQ(navigation.GetSettings().maxAgents, 7);
}

// The enemies of a day-28 invasion on the shipped island (one every 0.2 s), in 1/30 s frames: from
// the portals to the castle's attack points and onto the hero standing in front of it. Two enemies
// on the field never stand mostly inside one another (closer than half their radii's sum) for
// more than the frame one appears at its portal on top of another.
class EnemyCrowd : public testing::Test, protected testsupport::ShippedGame {};

TEST_F(EnemyCrowd, EnemiesConvergingOnTheCastleKeepApart) {
  ASSERT_TRUE(Build(7));
  constexpr float kStep = 1.0f / 30.0f;
  constexpr size_t kMostEnemies = 256;
  for (int i = 0; i < 90; ++i) {
    scene.Step(kStep);
  }
  Common::Player& player = parts.session->Players().ConcretePlayer();
  player.SetTutorialStep(static_cast<int>(content.assets.tutorial.GetTutorial().size()));
  player.SetIsTutorialComplite(true);
  player.SetSurvivalDays(28);
  Common::GameManager::PlayerLoadedAction.Raise();
  const engine::SceneObject* enemies = parts.world->enemiesContainer.Get();
  ASSERT_NE(enemies, nullptr);
  size_t most = 0;
  int longestInside = 0;
  std::vector<int> inside(kMostEnemies * kMostEnemies, 0);  // frames, by places among the enemies
  std::vector<std::pair<size_t, const engine::NavAgent*>> field;
  for (float t = 0; t < 250; t += kStep) {
    scene.Step(kStep);
    ASSERT_LE(enemies->ChildCount(), kMostEnemies);
    field.clear();
    for (size_t i = 0; i < enemies->ChildCount(); ++i) {
      const engine::SceneObject& enemy = enemies->Child(i);
      const auto* agent = enemy.GetComponent<engine::NavAgent>();
      if (enemy.ActiveInHierarchy() && agent != nullptr && agent->IsOnNavMesh()) {
        field.emplace_back(i, agent);
      }
    }
    most = std::max(most, field.size());
    for (size_t i = 0; i < field.size(); ++i) {
      for (size_t j = i + 1; j < field.size(); ++j) {
        const engine::NavAgent& a = *field[i].second;
        const engine::NavAgent& b = *field[j].second;
        const glm::vec3 d = a.Owner().Position() - b.Owner().Position();
        const float share = std::hypot(d.x, d.z) / (a.Radius() + b.Radius());
        int& run = inside[field[i].first * kMostEnemies + field[j].first];
        run = share < 0.5f ? run + 1 : 0;
        longestInside = std::max(longestInside, run);
      }
    }
  }
  EXPECT_GE(most, 8u) << "the invasion brought too few enemies to tell";
  EXPECT_LE(longestInside, 1) << "two enemies stood inside one another";
}

}  // namespace

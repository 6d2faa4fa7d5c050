/*
 * Checks what a building upgrade does, first by calling BuildingUpgrade::Run on a bare object and
 * level record, then through the Upgrade() of a castle, a tower and a factory in a started game.
 * The probe listens on SoundManager's static channel, the level is read back from the hex, and the
 * shake is followed through the scene's TweenManager and the body's scale. Scene time has to be
 * stepped by hand for the shake to move and end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Hex.h"
#include "game/defence/CastleController.h"
#include "game/defence/TurretController.h"
#include "game/effects/BuildingUpgrade.h"
#include "game/effects/SoundManager.h"
#include "game/production/FactoryController.h"
#include "tests/game/production/ProductionTestGame.h"
#include "tests/support/StepScene.h"
#include "tests/support/TestIsland.h"

namespace {

using SoundManagerCode::SoundManager;
using SoundManagerCode::SoundType;
using SoundProbe = testisland::ChannelProbe<SoundType, glm::vec3>;

TEST(BuildingUpgrade, SoundsShakesAndRaisesTheLevel) {
  engine::Scene scene;
  engine::SceneObject& body = scene.CreateObject("Body");
  auto hex = std::make_shared<Common::Hex>();
  hex->SetHexLevel(2);
  SoundProbe sounds(SoundManager::PlaySomeSoundOnceAtPosition);

  // The level starts at 2, so the 3 expected below proves a step of one up from the record's own
  // value.
  Effects::BuildingUpgrade::Run({1, 0, 2}, &body, 0.2f, hex.get());
  ASSERT_EQ(sounds.Count(), 1u);
  EXPECT_EQ(std::get<0>(sounds.calls[0]), SoundType::Upgrade);
  EXPECT_EQ(std::get<1>(sounds.calls[0]), glm::vec3(1, 0, 2));
  EXPECT_EQ(hex->GetHexLevel(), 3);
  EXPECT_TRUE(scene.Service<engine::TweenManager>().IsTweening(body));
}

TEST(BuildingUpgrade, WithoutBodyOrRecordOnlyThatStepIsLeftOut) {
  SoundProbe sounds(SoundManager::PlaySomeSoundOnceAtPosition);
  // Body and record are both null here, yet the sound must still be raised exactly once.
  Effects::BuildingUpgrade::Run({0, 0, 0}, nullptr, 0.2f, nullptr);
  EXPECT_EQ(sounds.Count(), 1u);
}

// Castle, tower and factory upgrade through the same steps: one Upgrade sound at the building,
// a shake of its body that lasts 0.2 s and leaves it on its own scale, one level more.
struct Building {
  std::string name;
  engine::Component* controller;
  // A plain pointer into the game's scene, as is the controller, so a Building must not outlive
  // the fixture's game.
  engine::SceneObject* body;
  std::shared_ptr<Common::Hex> hex;
  std::function<void()> upgrade;
};

class BuildingUpgrades : public testing::Test {
 protected:
  BuildingUpgrades()
      : game_([] {
          auto tiles = productiontest::WoodIsland();
          // Buildings() looks the tower up at this same hex, so the two coordinates must change
          // together.
          tiles.push_back(
              testisland::Tile({1, -1}, testisland::HexType::Tower, testisland::HexState::Open));
          return tiles;
        }()) {
    game_.Start();
  }

  // Controllers are dereferenced unchecked and captured by reference in the upgrade calls; only
  // body and hex are left for the test to check.
  std::vector<Building> Buildings() {
    auto& castle = *game_.parts.session->Dependencies().GetCastleController();
    auto& tower = *game_.Hex({1, -1}).filling->GetComponent<Tower::TurretController>();
    auto& factory = game_.FactoryAt({2, 0});
    return {{"castle", &castle, castle.castleBody.Get(), castle.ConcreteHex(),
             [&castle] { castle.Upgrade(); }},
            {"tower", &tower, tower.turretBody.Get(), tower.ConcreteHex(),
             [&tower] { tower.Upgrade(); }},
            {"factory", &factory, factory.factoryBody.Get(), factory.ConcreteHex(),
             [&factory] { factory.Upgrade(); }}};
  }

  productiontest::ProductionGame game_;
};

TEST_F(BuildingUpgrades, CastleTowerAndFactoryShareTheSteps) {
  auto& tweens = game_.scene.Service<engine::TweenManager>();
  for (const Building& building : Buildings()) {
    SCOPED_TRACE(building.name);
    ASSERT_NE(building.body, nullptr);
    ASSERT_NE(building.hex, nullptr);
    // Level and scale are read before the upgrade, which changes both.
    const int level = building.hex->GetHexLevel();
    const glm::vec3 rest = building.body->LocalScale();
    SoundProbe sounds(SoundManager::PlaySomeSoundOnceAtPosition);

    building.upgrade();
    ASSERT_EQ(sounds.Count(), 1u);
    EXPECT_EQ(std::get<0>(sounds.calls[0]), SoundType::Upgrade);
    EXPECT_EQ(std::get<1>(sounds.calls[0]), building.controller->Owner().Position());
    EXPECT_EQ(building.hex->GetHexLevel(), level + 1);

    float furthest = 0;
    // The largest offset over the frames is kept, because a shake may pass close to rest in any
    // single one.
    for (float t = 0; t < 0.18f; t += 0.02f) {
      testsupport::StepFor(game_.scene, 0.02f, 0.02f);
      furthest = std::max(furthest, glm::length(building.body->LocalScale() - rest));
    }
    EXPECT_GT(furthest, 0.05f) << "the body shakes";
    EXPECT_TRUE(tweens.IsTweening(*building.body)) << "the shake lasts 0.2 s";
    // About 0.18 s have run, so 0.06 s more passes the 0.2 s end.
    testsupport::StepFor(game_.scene, 0.06f, 0.02f);
    EXPECT_FALSE(tweens.IsTweening(*building.body));
    EXPECT_EQ(building.body->LocalScale(), rest);
  }
}

}  // namespace

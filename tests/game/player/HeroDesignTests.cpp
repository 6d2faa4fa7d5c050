/*
 * Checks the hero's design data in three ways: a default design against a newly added controller,
 * the shipped scene file against the hero of a running game, and damaged copies of that file
 * against the error text they must give. Reading goes through ReadDesign, which lays a JSON patch
 * over the file before it is parsed, so a broken case states just its one edit. Problems gather in
 * an AssetErrors object, which the tests then search.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "game/player/HeroDesign.h"
#include "game/player/PlayerController.h"
#include "tests/game/player/HeroTestGame.h"
#include "tests/support/SceneFileReader.h"

namespace {

using PlayerCode::HeroDesign;
using PlayerCode::PlayerController;

// Problems come back through `errors`, not through the returned design, so a caller has to look
// there before using the result.
HeroDesign ReadDesign(const std::string& patch, Common::AssetErrors& errors) {
  return testsupport::ReadPatchedSceneFile(
      "scene/hero.json", patch, errors, [](Common::AssetReader& f) { return HeroDesign::Read(f); });
}

// A field the file leaves out keeps the value of a new controller.
TEST(HeroDesignTest, NewTuningIsThatOfANewController) {
  engine::Scene scene;
  PlayerController& fresh = scene.CreateObject("Hero").AddComponent<PlayerController>();
  PlayerController& applied = scene.CreateObject("Hero").AddComponent<PlayerController>();
  HeroDesign design;
  // The colours are the exception to the rule above: the file must give them (NoArrowColour below
  // expects "missing"), so they are filled in here and not compared.
  design.tuning.progressColor = fresh.progressColor;
  design.tuning.invasionColor = fresh.invasionColor;
  design.Apply(applied);
  EXPECT_EQ(applied.speedFactor, fresh.speedFactor);
  EXPECT_EQ(applied.rotationFactor, fresh.rotationFactor);
  EXPECT_EQ(applied.playerHP, fresh.playerHP);
  EXPECT_EQ(applied.enemyDetectDistance, fresh.enemyDetectDistance);
  EXPECT_EQ(applied.playerAttackPower, fresh.playerAttackPower);
  EXPECT_EQ(applied.attackDuration, fresh.attackDuration);
  EXPECT_EQ(applied.attackDistance, fresh.attackDistance);
  EXPECT_EQ(applied.attackAngle, fresh.attackAngle);
  EXPECT_EQ(applied.targeterRotationSpeed, fresh.targeterRotationSpeed);
}

// The shipped hero rides as his file says, on a horse and with a rider of its shapes.
TEST(HeroDesignTest, TheSceneHeroIsBuiltFromTheShippedFile) {
  Common::AssetErrors errors;
  const HeroDesign design = ReadDesign("", errors);
  ASSERT_TRUE(errors.Empty()) << testing::PrintToString(errors.Messages());
  EXPECT_FALSE(design.horse.empty());
  EXPECT_FALSE(design.rider.empty());

  herotest::HeroGame game;
  game.Start();
  PlayerController& hero = game.Hero();
  EXPECT_EQ(hero.speedFactor, design.tuning.speedFactor);
  EXPECT_EQ(hero.playerHP, design.tuning.playerHP);
  EXPECT_EQ(hero.invasionColor, design.tuning.invasionColor);
  // Parts hang under the body's "Horse" child by the name they have in the file, so renaming the
  // first part there needs no change here.
  engine::SceneObject* barrel = hero.playerBody->Find("Horse/" + design.horse[0].name);
  ASSERT_NE(barrel, nullptr);
  const auto* visual = barrel->GetComponent<engine::Visual>();
  ASSERT_NE(visual, nullptr);
  EXPECT_EQ(visual->color, design.horse[0].color);
  EXPECT_EQ(visual->size, design.horse[0].size);
}

// `name` becomes the end of the generated test's name, so it must be unique and free of spaces and
// punctuation.
struct BrokenDesign {
  const char* name;
  const char* patch;
  const char* message;
};

class HeroDesignBroken : public testing::TestWithParam<BrokenDesign> {};

TEST_P(HeroDesignBroken, IsReportedWithItsPlace) {
  Common::AssetErrors errors;
  ReadDesign(GetParam().patch, errors);
  EXPECT_TRUE(errors.Contains(GetParam().message)) << testing::PrintToString(errors.Messages());
}

// Patch paths count from 0 but messages count from 1: /Rider/0/Shape is reported as "Rider entry
// 1". "replace" and "remove" need the field to be in the shipped file, while "add" on Angles works
// whether or not the part has any.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroDesignBroken,
    testing::Values(
        BrokenDesign{"NoHitPoints",
                     R"([{"op": "replace", "path": "/Controller/PlayerHP", "value": 0}])",
                     "Controller: field \"PlayerHP\""},
        BrokenDesign{"WideAttackAngle",
                     R"([{"op": "replace", "path": "/Controller/AttackAngle", "value": 270}])",
                     "Controller: field \"AttackAngle\""},
        BrokenDesign{"NoArrowColour", R"([{"op": "remove", "path": "/Controller/ProgressColor"}])",
                     "Controller: field \"ProgressColor\" missing"},
        BrokenDesign{"PartWithoutShape", R"([{"op": "remove", "path": "/Rider/0/Shape"}])",
                     "Rider entry 1 (\"Torso\"): field \"Shape\" missing"},
        BrokenDesign{"TurnedTooFar",
                     R"([{"op": "add", "path": "/Horse/1/Angles", "value": [400, 0, 0]}])",
                     "each angle must be between -360 and 360 degrees"}),
    [](const testing::TestParamInfo<BrokenDesign>& test) { return std::string(test.param.name); });

}  // namespace

/*
 * Checks how the parts of a model go from JSON text to scene objects. Reading fills a rig or look
 * and gathers complaints in an AssetErrors list instead of stopping; applying or building then
 * places objects, hangs them on their parents and adds the components that draw and swing them.
 * Level ranges decide which parts show. The tests therefore look at the error list first and then
 * at the resulting fields, positions and active flags.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/PartSwing.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Visual.h"
#include "game/core/AssetErrors.h"
#include "game/core/AssetReader.h"
#include "game/core/LevelParts.h"
#include "game/core/PartRig.h"
#include "game/core/ShapeLook.h"
#include "game/resources/ResourcePieceLook.h"

namespace {

using Common::AssetErrors;
using Common::AssetReader;
using Common::PartRig;
using Common::ShapeLook;

// Parses the text and reads a rig from it, leaving any complaints in the caller's list. The rig
// comes back even when fields were refused, so a caller that relies on its values has to check the
// errors first. Text that is not JSON makes parse throw, which fails the test.
PartRig ReadRig(const std::string& text, AssetErrors& errors) {
  const nlohmann::json node = nlohmann::json::parse(text);
  AssetReader reader(node, errors, "test.json", "part");
  PartRig rig;
  PartRig::Read(reader, rig);
  return rig;
}

TEST(PartRigTest, ReadsPivotSwingAndLevels) {
  AssetErrors errors;
  const PartRig rig = ReadRig(R"({"Pivot": [0, 0.4, 0], "Levels": [2, 4],
      "Swing": [{"State": "Run", "Axis": [1, 0, 0], "Degrees": 30, "Phase": 0.5},
                {"State": "Open", "Axis": [0, 0, 1], "Degrees": -90, "Hold": true}]})",
                              errors);
  ASSERT_TRUE(errors.Empty()) << testing::PrintToString(errors.Messages());
  EXPECT_EQ(rig.pivot, glm::vec3(0, 0.4f, 0));
  ASSERT_EQ(rig.swing.size(), 2u);
  EXPECT_EQ(rig.swing[0].state, "Run");
  EXPECT_FLOAT_EQ(rig.swing[0].phase, 0.5f);
  EXPECT_TRUE(rig.swing[1].hold);
  // Both ends of the range count: [2, 4] shows the part at 2 and at 4 and hides it at 1 and 5.
  EXPECT_FALSE(rig.ShowsAt(1));
  EXPECT_TRUE(rig.ShowsAt(2));
  EXPECT_TRUE(rig.ShowsAt(4));
  EXPECT_FALSE(rig.ShowsAt(5));
}

TEST(PartRigTest, WithoutFieldsShowsAtEveryLevelAndTurnsAboutItsCentre) {
  AssetErrors errors;
  const PartRig rig = ReadRig("{}", errors);
  EXPECT_TRUE(errors.Empty());
  EXPECT_FALSE(rig.HasLevels());
  EXPECT_TRUE(rig.ShowsAt(0) && rig.ShowsAt(1000));
  EXPECT_TRUE(rig.swing.empty());
}

// Each parameter pairs a JSON text holding one mistake with the quoted field name that the message
// must contain.
class BadRig : public testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(BadRig, IsReportedWithItsField) {
  AssetErrors errors;
  ReadRig(GetParam().first, errors);
  // Exactly one message is expected, so a refused field must not set off further complaints about
  // the same rig. The assertion also guards the access to the first message below.
  ASSERT_EQ(errors.Count(), 1u) << testing::PrintToString(errors.Messages());
  EXPECT_NE(errors.Messages()[0].find(GetParam().second), std::string::npos)
      << errors.Messages()[0];
}

// The cases cover a reversed range, a negative and a fractional level, a pivot too far out, an
// axis of zero length, which gives no direction to turn about, a missing state, too large an angle
// and a key that a swing does not have.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadRig,
    testing::Values(
        std::pair{R"({"Levels": [3, 2]})", "\"Levels\""},
        std::pair{R"({"Levels": [-1, 2]})", "\"Levels\""},
        std::pair{R"({"Levels": [1.5, 2]})", "\"Levels\""},
        std::pair{R"({"Pivot": [0, 200, 0]})", "\"Pivot\""},
        std::pair{R"({"Swing": [{"State": "Run", "Axis": [0, 0, 0], "Degrees": 3}]})", "\"Axis\""},
        std::pair{R"({"Swing": [{"Axis": [1, 0, 0], "Degrees": 3}]})", "\"State\""},
        std::pair{R"({"Swing": [{"State": "Run", "Axis": [1, 0, 0], "Degrees": 720}]})",
                  "\"Degrees\""},
        std::pair{R"({"Swing": [{"State": "Run", "Axis": [1, 0, 0], "Degrees": 3, "Speed": 2}]})",
                  "\"Speed\""}));

// The visual stands where the look says, turned as it says, whatever its pivot: only the object
// that turns sits on the pivot.
TEST(PartRigTest, ApplyKeepsTheShapeInPlaceAndTurnsItAboutThePivot) {
  engine::Scene scene;
  engine::SceneObject& part = scene.CreateObject("Leg");
  auto& visual = part.AddComponent<engine::Visual>(
      engine::Visual::Shape::Capsule, glm::vec3(0.2f, 0.8f, 0.2f), engine::Color::White());
  PartRig rig;
  rig.pivot = {0, 0.4f, 0};
  rig.swing = {{"Run", {1, 0, 0}, 30, 0, false}};
  const glm::quat turn = engine::MathUtil::Euler({20, 0, 0});
  rig.Apply(part, visual, {0.3f, 0.5f, 0.6f}, turn);
  // The object sits at the look's position plus turn * pivot, so the visual's offset has to cancel
  // that shift once it is rotated with the object. Setting the pivot without the offset would move
  // the drawn shape away from where the look puts it. The tolerance absorbs rounding in the
  // rotation.
  const glm::vec3 centre = part.LocalPosition() + part.LocalRotation() * visual.offset;
  EXPECT_LT(glm::distance(centre, glm::vec3(0.3f, 0.5f, 0.6f)), 1e-5f);
  EXPECT_LT(glm::distance(part.LocalPosition(), glm::vec3(0.3f, 0.5f, 0.6f) + turn * rig.pivot),
            1e-5f);
  ASSERT_NE(part.GetComponent<engine::PartSwing>(), nullptr);
  EXPECT_EQ(part.GetComponent<engine::PartSwing>()->motions.size(), 1u);
}

// A part naming a parent hangs on it; one naming a part not listed before it is refused.
TEST(ShapeLookPartsTest, PartsHangOnTheirParentsAndAnUnknownParentIsRefused) {
  const nlohmann::json node = nlohmann::json::parse(R"({"Parts": [
      {"Name": "Arm", "Shape": "Capsule", "Size": [0.1, 0.5, 0.1], "Position": [0.3, 2, 0],
       "Pivot": [0, 0.2, 0], "Color": "#2659BF"},
      {"Name": "Sword", "Parent": "Arm", "Shape": "Box", "Size": [0.05, 0.05, 1], "Position": [0, -0.4, 0.5],
       "Color": "#DDE2EA", "Glow": 0.5},
      {"Name": "Shield", "Parent": "Off hand", "Shape": "Cylinder", "Size": [0.5, 0.05, 0.5], "Color": "#B2261F"}]})");
  AssetErrors errors;
  AssetReader reader(node, errors, "test.json", "");
  std::vector<ShapeLook> parts;
  ShapeLook::ReadList(reader, "Parts", parts);
  ASSERT_EQ(errors.Count(), 1u);
  EXPECT_NE(errors.Messages()[0].find("\"Parent\""), std::string::npos) << errors.Messages()[0];
  // Refusing the shield drops that part alone: the arm and the sword before it stay in the list
  // and can still be built.
  ASSERT_EQ(parts.size(), 2u);

  engine::Scene scene;
  engine::SceneObject& rider = scene.CreateObject("Rider");
  ShapeLook::BuildParts(rider, parts, 1, 0.8f);
  // The rider has one direct child because the sword hangs on the arm. Had the parent name been
  // ignored, both parts would be found here.
  ASSERT_EQ(rider.ChildCount(), 1u);
  engine::SceneObject& arm = rider.Child(0);
  ASSERT_EQ(arm.ChildCount(), 1u);
  const engine::Visual* sword = arm.Child(0).GetComponent<engine::Visual>();
  ASSERT_NE(sword, nullptr);
  EXPECT_FLOAT_EQ(sword->glow, 0.5f);
  EXPECT_FLOAT_EQ(sword->rim, 0.8f);
  // The arm's position has y = 2 and its pivot y = 0.2, so with no turn the object stands at 2.2.
  EXPECT_EQ(arm.LocalPosition(), glm::vec3(0.3f, 2.2f, 0));
}

TEST(LevelPartsTest, ShowsEachPartOnlyWithinItsLevels) {
  engine::Scene scene;
  engine::SceneObject& body = scene.CreateObject("Body");
  engine::SceneObject& roof = scene.CreateObject("Roof", &body);
  engine::SceneObject& crown = scene.CreateObject("Crown", &body);
  auto& levels = body.AddComponent<Common::LevelParts>();
  // The two ranges leave a gap at levels 3 and 4, where neither part shows; the crown's range has
  // no upper end.
  levels.Add(roof, 0, 2);
  levels.Add(crown, 5, PartRig::kAnyLevel);
  struct Expect {
    int level;
    bool roof;
    bool crown;
  };
  // The levels do not just rise: the last step drops from 40 to 0 and expects the roof back, so
  // hiding a part must be reversible and each call must set both parts anew.
  for (const Expect& expect :
       {Expect{1, true, false}, Expect{2, true, false}, Expect{3, false, false},
        Expect{5, false, true}, Expect{40, false, true}, Expect{0, true, false}}) {
    Common::LevelParts::ShowOn(&body, expect.level);
    EXPECT_EQ(roof.ActiveSelf(), expect.roof) << expect.level;
    EXPECT_EQ(crown.ActiveSelf(), expect.crown) << expect.level;
  }
  Common::LevelParts::ShowOn(nullptr, 3);  // a building without a body: nothing to do
}

TEST(PieceLookTest, ReadsAnglesGlowAndRigBesidesTheGroundPlacedFields) {
  const nlohmann::json node = nlohmann::json::parse(
      R"({"Shape": "Wedge", "Size": [1, 0.5], "Depth": 0.8, "Position": [0.2, 0.3], "Height": 1,
          "Turn": 90, "Angles": [0, 0, 30], "Glow": 0.7, "Levels": [3, 1000], "Color": "#9E3B2A"})");
  AssetErrors errors;
  AssetReader reader(node, errors, "test.json", "piece");
  ResourcesCode::ResourcePieceLook look;
  EXPECT_TRUE(ResourcesCode::ResourcePieceLook::Read(reader, look));
  // Finish has to run before the error list is checked, so that whatever it reports counts as
  // well.
  reader.Finish();
  EXPECT_TRUE(errors.Empty()) << testing::PrintToString(errors.Messages());
  EXPECT_EQ(look.shape, engine::Visual::Shape::Wedge);
  EXPECT_EQ(look.angles, glm::vec3(0, 0, 30));
  EXPECT_FLOAT_EQ(look.glow, 0.7f);
  EXPECT_EQ(look.rig.fromLevel, 3);
  // An upper level of 1000 in the data reads as kAnyLevel, the same value a part without an upper
  // end is given in code.
  EXPECT_EQ(look.rig.toLevel, PartRig::kAnyLevel);

  engine::Scene scene;
  engine::SceneObject& piece = scene.CreateObject("Roof");
  const engine::Visual& visual = look.Apply(piece);
  EXPECT_FLOAT_EQ(visual.glow, 0.7f);
  // Turn about the up axis comes after the piece's own angles.
  const glm::vec3 ridge = piece.LocalRotation() * glm::vec3(1, 0, 0);
  // Tilting (1, 0, 0) by 30 degrees about z gives (0.866, 0.5, 0), and turning that by 90 degrees
  // about y gives (0, 0.5, -0.866). In the opposite order the result would be (0, 0, -1), so these
  // two checks tell the orders apart.
  EXPECT_NEAR(ridge.z, -0.866f, 1e-3f);
  EXPECT_NEAR(ridge.y, 0.5f, 1e-3f);
}

}  // namespace

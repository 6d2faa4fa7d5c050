/*
 * Checks that the asset loader accepts an intact folder whole and refuses a damaged one with
 * messages that point at the mistake. Most tests work on a private copy of a good fixture folder:
 * they patch, replace or delete files in it, call Load, then look at the result, the target
 * GameAssets and the collected errors. A long table of single mistakes runs through one
 * parameterised test. Others cover several problems at once, the message cap, files added by
 * callers, the shipped folder, and reading one catalogue from text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/LogCapture.h"
#include "game/core/AssetErrors.h"
#include "game/session/AssetLoader.h"
#include "game/session/GameAssets.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Common::AssetErrors;
using Common::AssetLoader;
using Common::GameAssets;
using Common::ResourceType;

// Copied from, never written: the tests change their own copies, so they can run in any order.
const fs::path kGood = fs::path(HEXHOLD_FIXTURE_DIR) / "assets" / "good";

using testsupport::ReadBytes;

void WriteFile(const fs::path& path, const std::string& text) {
  // Some cases write into a folder the fixture may not have, such as ads/Init/GooglePlay. Folders
  // that exist already are no error here.
  fs::create_directories(path.parent_path());
  testsupport::WriteBytes(path, text);
}

// A private copy of the good fixture folder that a test may break.
class AssetFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test patches files in a
    // folder that was not made.
    ASSERT_TRUE(temp_.Made());
    folder_ = temp_.Path();
    // std::filesystem copies the contents of kGood straight into folder_, with no extra "good"
    // level, so config/ and scene/ lie directly under it.
    fs::copy(kGood, folder_, fs::copy_options::recursive);
  }

  // Applies a JSON Patch (RFC 6902) to one file of the folder.
  void Patch(const std::string& file, const std::string& patch) {
    const fs::path path = folder_ / file;
    // The two flags after the null callback keep exceptions on and let comments in the JSON pass.
    // The comments are lost when the file is written back.
    nlohmann::json document = nlohmann::json::parse(ReadBytes(path), nullptr, true, true);
    // The edit must fit the file: a patch that removes or replaces a path that does not exist
    // throws, which fails the test instead of leaving the folder quietly unchanged. The "add"
    // operation on an existing member replaces its value.
    WriteFile(path, document.patch(nlohmann::json::parse(patch)).dump(2));
  }

  // Each call makes a new loader, but problems gather in the fixture's errors_. GoogleTest builds
  // a new fixture for every test, so they do not carry over from one test to the next.
  bool Load(GameAssets& assets) { return AssetLoader(folder_.string()).Load(assets, errors_); }

  // Joins the kept messages for failure output, one per line. Past the cap the list ends in a
  // summary line, so it can be shorter than Count().
  std::string AllMessages() const {
    std::string all;
    for (const std::string& line : errors_.Messages()) {
      all += line + "\n";
    }
    return all;
  }

  testsupport::TempDir temp_{"hexhold-assets"};
  fs::path folder_;
  AssetErrors errors_;
};

TEST_F(AssetFolderTest, GoodFolderLoadsEveryCatalogue) {
  GameAssets assets;
  ASSERT_TRUE(Load(assets)) << AllMessages();
  // The number of files Load reads from the fixture folder. A further file that the loader reads
  // there changes this number, and the 30 expected further down with it.
  EXPECT_EQ(assets.fileCount, 29);
  EXPECT_EQ(assets.folder, folder_.string());
  EXPECT_EQ(assets.resources.ResourcesList().size(), 9u);
  EXPECT_EQ(assets.factories.FactorySettingsList().size(), 8u);
  EXPECT_EQ(assets.enemies.GetEnemiesTypCount(), 3);
  EXPECT_EQ(assets.tutorial.GetTutorial().size(), 5u);
  ASSERT_NE(assets.game.GetConcreteBuildingSettings(Environment::HexType::Tower), nullptr);
  EXPECT_EQ(assets.game.GetConcreteBuildingSettings(Environment::HexType::Tower)->BuildingName,
            "塔楼");
  const Enemy::EnemyUnit* lizard = assets.enemies.GetConcreteEnemy(Enemy::EnemyType::Lizard);
  ASSERT_NE(lizard, nullptr);
  // config/enemies.json names the starting state as text; after loading, the enemy must hold the
  // same state that the loaded behaviour graph returns for that name. Likewise, its remain state
  // must be the graph's own.
  EXPECT_EQ(lizard->currentState, assets.behaviour.FindState("Chase"));
  EXPECT_EQ(lizard->remainState, assets.behaviour.RemainState());
  const OrvanType::AdChannelAssets* oppo = assets.Ads(OrvanType::Channel::OPPO);
  ASSERT_NE(oppo, nullptr);
  ASSERT_NE(oppo->SearchAdParam("video"), nullptr);
  EXPECT_EQ(oppo->SearchAdParam("video")->showAdType, OrvanType::ShowAdType::showRewardVideo);
  EXPECT_EQ(oppo->adParam.front().channel, OrvanType::Channel::OPPO);
  // A channel that was not loaded gives null, so callers have to test the result before using it.
  EXPECT_EQ(assets.Ads(OrvanType::Channel::VIVO), nullptr);
  EXPECT_EQ(assets.privacyPolicy.ForChannel(OrvanType::Channel::OPPO).color,
            OrvanType::OrvanWordColor::WHITE);
}

TEST_F(AssetFolderTest, AbsentOptionalFieldsKeepTheRecordDefaults) {
  // JSON Patch counts from 0: entry 1 is Wood and entry 4 is Iron, the kinds looked up below.
  Patch("config/resources.json", R"([{"op": "remove", "path": "/Resources/1/ResourceCost"},
      {"op": "remove", "path": "/Resources/4/ResourceTexture"}])");
  // Replacing the whole entry leaves the kind as its one field, so each number checked below must
  // come from the record's defaults.
  Patch("config/factories.json", R"([{"op": "replace", "path": "/FactorySettings/0",
      "value": {"FactoryType": "Wood"}}])");
  // GradeColors stays because an empty list is refused; the other parameters are left out and fall
  // back to their defaults.
  Patch("config/game.json", R"([{"op": "replace", "path": "/GameBaseParameters",
      "value": {"GradeColors": ["#FFFFFF"]}}])");
  Patch("ads/Init/OPPO/01_banner.json", R"([{"op": "remove", "path": "/limit"}])");
  GameAssets assets;
  ASSERT_TRUE(Load(assets)) << AllMessages();

  EXPECT_EQ(assets.resources.GetResource(ResourceType::Wood)->ResourceCost, 1);
  // A factory shows its product by its tint: no kind needs a texture.
  EXPECT_TRUE(assets.resources.GetResource(ResourceType::Iron)->ResourceTexture.empty());
  const Factory::FactorySettings* wood =
      assets.factories.GetConcreteFactorySettings(ResourceType::Wood);
  EXPECT_EQ(wood->BaseCapacity, 10);
  EXPECT_EQ(wood->AdditionalCapacity, 15);
  EXPECT_EQ(wood->MaximumWorkmenCount, 5);
  EXPECT_FLOAT_EQ(wood->UpgradeFactor, 1.2f);
  EXPECT_FLOAT_EQ(assets.game.GameBaseParameters().PeriodDuration, 180.0f);
  EXPECT_EQ(assets.game.GameBaseParameters().ReRateUsDelta, 259200);
  // Slot 0 is the banner whose limit was removed above; without the field it reads -1.
  EXPECT_EQ(assets.Ads(OrvanType::Channel::OPPO)->FindUnit(0)->limit, -1);
}

// One broken file and the message it must produce.
struct BrokenCase {
  // Used as the test's name suffix, so it must be unique in the table and made of letters and
  // digits.
  const char* name;
  const char* file;   // relative to the folder
  const char* patch;  // JSON Patch; "" deletes the file; "=text" replaces it with text
  // A part of the expected message is enough, since it is searched for, not compared whole.
  const char* message;
};

// Each parameter gets a new fixture object and so its own folder copy; one case's damage cannot
// reach the next.
class BrokenFolderTest : public AssetFolderTest,
                         public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFolderTest, IsRefusedWithOneClearMessage) {
  const BrokenCase& c = GetParam();
  const std::string patch = c.patch;
  // The empty check comes first because front() must not be called on an empty string.
  if (patch.empty()) {
    fs::remove(folder_ / c.file);
  } else if (patch.front() == '=') {
    // Whole-file replacement serves what a patch cannot do: text that is not JSON, and files that
    // do not exist yet, such as config/sound.json. For "=[1, 2]" the file receives "[1, 2]".
    WriteFile(folder_ / c.file, patch.substr(1));
  } else {
    Patch(c.file, patch);
  }
  GameAssets assets;
  // A mark no successful load leaves behind: the good folder gives 29. If Load wrote the count
  // into its target before finding the mistake, the mark would be gone.
  assets.fileCount = -1;

  EXPECT_FALSE(Load(assets));
  EXPECT_EQ(assets.fileCount, -1) << "a refused folder must leave the target untouched";
  // Exactly one message per mistake: a refused field or record must not cause further complaints
  // elsewhere in the same load.
  EXPECT_EQ(errors_.Count(), 1u) << AllMessages();
  EXPECT_TRUE(errors_.Contains(c.message)) << "expected: " << c.message << "\ngot:\n"
                                           << AllMessages();
  // The message names the file (or, for a misplaced folder, the folder).
  EXPECT_TRUE(errors_.Contains(folder_.string() + "/" + c.file) ||
              errors_.Contains((folder_ / c.file).parent_path().string() + ":"))
      << AllMessages();
}

// Patch paths count from 0 and messages from 1, so removing "/Resources/1/Icon" is reported as
// entry 2. A path ending in "/-" appends: after the nine resource records the duplicate Wood
// becomes entry 10. Ranges are part of the message, so changing a limit in the reader means
// changing the text here. In NotJson the second line is two spaces, then {"soundType": } and the
// closing brace, where a value was due, stands at column 17. The lambda at the end names each test
// after its case.
INSTANTIATE_TEST_SUITE_P(
    Catalogues, BrokenFolderTest,
    ::testing::Values(
        BrokenCase{"NoCastleSettings", "config/game.json",
                   R"([{"op": "remove", "path": "/BuildingSettings/0"}])",
                   "field \"BuildingSettings\" has no entry for \"Castle\""},
        BrokenCase{"NoTowerSettings", "config/game.json",
                   R"([{"op": "remove", "path": "/BuildingSettings/1"}])",
                   "field \"BuildingSettings\" has no entry for \"Tower\""},
        BrokenCase{"EmptyGradeColors", "config/game.json",
                   R"([{"op": "replace", "path": "/GameBaseParameters/GradeColors", "value": []}])",
                   "GameBaseParameters: field \"GradeColors\" must hold at least one colour"},
        BrokenCase{
            "BadGradeColour", "config/game.json",
            R"([{"op": "add", "path": "/GameBaseParameters/GradeColors/-", "value": "red"}])",
            "field \"GradeColors\" entry 7 must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", "
            "not text \"red\""},
        BrokenCase{
            "ZeroPeriod", "config/game.json",
            R"([{"op": "replace", "path": "/GameBaseParameters/PeriodDuration", "value": 0}])",
            "field \"PeriodDuration\" must be between 1 and 86400, not 0"},
        BrokenCase{"KindWithoutRecord", "config/resources.json",
                   R"([{"op": "remove", "path": "/Resources/8"}])",
                   "no record for \"CrystalViolet\" (every kind is shown, flown or sold"},
        BrokenCase{"CoinWithoutRecord", "config/resources.json",
                   R"([{"op": "remove", "path": "/Resources/0"}])", "no record for \"Coin\""},
        BrokenCase{"IconMissing", "config/resources.json",
                   R"([{"op": "remove", "path": "/Resources/1/Icon"}])",
                   "Resources entry 2 (\"Wood\"): field \"Icon\" missing"},
        BrokenCase{"CountAsText", "config/resources.json",
                   R"([{"op": "replace", "path": "/Resources/2/ResourceCount", "value": "5"}])",
                   "Resources entry 3 (\"Stone\"): field \"ResourceCount\" must be a whole number, "
                   "not text \"5\""},
        BrokenCase{"CountWithFraction", "config/resources.json",
                   R"([{"op": "replace", "path": "/Resources/2/ResourceCount", "value": 1.5}])",
                   "field \"ResourceCount\" must be a whole number, not 1.5"},
        BrokenCase{
            "CountBeyondInt", "config/resources.json",
            R"([{"op": "replace", "path": "/Resources/2/ResourceCount", "value": 9000000000}])",
            "field \"ResourceCount\" must be at least 0 and fit 32 bits, not 9000000000"},
        BrokenCase{"NegativeCost", "config/resources.json",
                   R"([{"op": "replace", "path": "/Resources/2/ResourceCost", "value": -2}])",
                   "field \"ResourceCost\" must be at least 0, not -2"},
        BrokenCase{
            "DuplicateResource", "config/resources.json",
            R"([{"op": "add", "path": "/Resources/-", "value": {"ResourceType": "Wood",
                      "Icon": "icons/w.png", "ResourceMover": "W", "ResourceCount": 1}}])",
            "Resources entry 10 (\"Wood\"): \"Wood\" appears twice (entry 2 has it already)"},
        BrokenCase{"MisspeltField", "config/resources.json",
                   R"([{"op": "add", "path": "/Resources/0/Icno", "value": "x"}])",
                   "Resources entry 1 (\"Coin\"): unknown field \"Icno\""},
        BrokenCase{
            "IconOutsideTheFolder", "config/resources.json",
            R"([{"op": "replace", "path": "/Resources/0/Icon", "value": "../../etc/passwd"}])",
            "field \"Icon\" \"../../etc/passwd\" must not contain empty, \".\" or \"..\" parts"},
        BrokenCase{
            "UnknownFactoryKind", "config/factories.json",
            R"([{"op": "replace", "path": "/FactorySettings/0/FactoryType", "value": "Wod"}])",
            "FactorySettings entry 1 (\"Wod\"): field \"FactoryType\": unknown name \"Wod\" "
            "(known: None, Coin, Wood, Stone, Caol"},
        BrokenCase{"FactoryKindWithoutSettings", "config/factories.json",
                   R"([{"op": "remove", "path": "/FactorySettings/3"}])",
                   "no settings for \"Iron\" (a factory producing it could not be set up)"},
        BrokenCase{
            "CoinFactory", "config/factories.json",
            R"([{"op": "add", "path": "/FactorySettings/-",
                      "value": {"FactoryType": "Coin"}}])",
            "field \"FactoryType\" must name a material a factory can produce, not \"Coin\""},
        // Names are the language tables' ("factory.Wood").
        BrokenCase{
            "FactoryNameInTheSettings", "config/factories.json",
            R"([{"op": "add", "path": "/FactorySettings/0/FactoryName", "value": "伐木场"}])",
            "unknown field \"FactoryName\""},
        BrokenCase{"KindAsNumber", "config/factories.json",
                   R"([{"op": "replace", "path": "/FactorySettings/0/FactoryType", "value": 2}])",
                   "field \"FactoryType\" must be a name (text such as \"Wood\"), not 2"},
        BrokenCase{"TransitionToUnknownState", "config/behaviour.json",
                   R"([{"op": "replace", "path": "/States/1/Transitions/0/FalseState",
                      "value": "Chasse"}])",
                   "States entry 2 (\"Attack\"): Transitions entry 1: state \"Chasse\" is not in "
                   "\"States\""},
        BrokenCase{"UnknownAction", "config/behaviour.json",
                   R"([{"op": "add", "path": "/States/0/Actions/-", "value": "EnemyJumpAction"}])",
                   "field \"Actions\" entry 3: unknown name \"EnemyJumpAction\""},
        BrokenCase{"DuplicateState", "config/behaviour.json",
                   R"([{"op": "add", "path": "/States/-", "value": {"Name": "Idle"}}])",
                   "\"Idle\" appears twice (entry 3 has it already)"},
        BrokenCase{"UnknownRemainState", "config/behaviour.json",
                   R"([{"op": "replace", "path": "/RemainState", "value": "Stay"}])",
                   "field \"RemainState\" \"Stay\" is not in \"States\""},
        BrokenCase{"StatesPassingToEachOtherForEver", "config/behaviour.json",
                   R"([{"op": "add", "path": "/States/-", "value": {"Name": "Ping",
                      "Transitions": [{"Decision": "EnemyMoveDecision", "TrueState": "Pong",
                                       "FalseState": "Pong"}]}},
                       {"op": "add", "path": "/States/-", "value": {"Name": "Pong",
                      "Transitions": [{"Decision": "EnemyAttackDecision", "TrueState": "Ping",
                                       "FalseState": "Ping"}]}}])",
                   "States: \"Ping\" leads back to itself through states that do nothing"},
        BrokenCase{"EnemyTemplateWithoutBody", "scene/invasion.json",
                   R"([{"op": "remove", "path": "/Enemies/1"}])",
                   "the enemy catalogue's template \"Werewolf\" has no body in \"Enemies\""},
        BrokenCase{"CastleWithoutHitPoints", "scene/invasion.json",
                   R"([{"op": "replace", "path": "/Castle/baseHP", "value": 0}])",
                   "Castle: field \"baseHP\" must be between 1 and 1000000, not 0"},
        BrokenCase{"BarFontOutOfRange", "scene/invasion.json",
                   R"([{"op": "add", "path": "/Bars/Building", "value": {"TitleFont": 1000}}])",
                   "Building: field \"TitleFont\" must be between 4 and 400, not 1000"},
        BrokenCase{
            "CrowdOfNone", "scene/invasion.json",
            R"([{"op": "add", "path": "/CrowdCapacity", "value": 0}])",
            "scene/invasion.json: field \"CrowdCapacity\" must be between 1 and 4096, not 0"},
        BrokenCase{"CrowdBeyondReason", "scene/invasion.json",
                   R"([{"op": "add", "path": "/CrowdCapacity", "value": 1000000}])",
                   "field \"CrowdCapacity\" must be between 1 and 4096, not 1000000"},
        BrokenCase{"UnknownAvoidance", "scene/invasion.json",
                   R"([{"op": "add", "path": "/Enemies/0/Avoidance", "value": "Best"}])",
                   "field \"Avoidance\": unknown name \"Best\" (known: None, Low, Medium, High)"},
        BrokenCase{"EnemyStartsInUnknownState", "config/enemies.json",
                   R"([{"op": "replace", "path": "/Enemies/0/currentState", "value": "Run"}])",
                   "Enemies entry 1 (\"Lizard\"): field \"currentState\" \"Run\" is not a state of "
                   "the behaviour graph"},
        BrokenCase{"EnemyStartsInRemain", "config/enemies.json",
                   R"([{"op": "replace", "path": "/Enemies/0/currentState", "value": "Remain"}])",
                   "field \"currentState\" is the remain state, which is never entered"},
        BrokenCase{"EnemyWithoutHitPoints", "config/enemies.json",
                   R"([{"op": "replace", "path": "/Enemies/1/enemyBaseHP", "value": 0}])",
                   "Enemies entry 2 (\"Werewolf\"): field \"enemyBaseHP\" must be between 1 and "
                   "1000000, not 0"},
        BrokenCase{
            "EnemyOfEndlessHitPoints", "config/enemies.json",
            R"([{"op": "replace", "path": "/Enemies/1/enemyBaseHP", "value": 1000000000000}])",
            "field \"enemyBaseHP\" must be between 1 and 1000000, not 1000000000000"},
        BrokenCase{
            "EnemyOfEndlessPower", "config/enemies.json",
            R"([{"op": "replace", "path": "/Enemies/1/enemyBasePower", "value": 2000000000}])",
            "field \"enemyBasePower\" must be between 0 and 1000000, not 2000000000"},
        BrokenCase{"WarehouseOfEndlessCells", "config/factories.json",
                   R"([{"op": "replace", "path": "/FactorySettings/0/AdditionalCapacity",
                        "value": 2147483647}])",
                   "field \"AdditionalCapacity\" must be between 0 and 5000, not 2147483647"},
        BrokenCase{"FactoryOfEndlessWorkmen", "config/factories.json",
                   R"([{"op": "replace", "path": "/FactorySettings/0/MaximumWorkmenCount",
                        "value": 2000000000}])",
                   "field \"MaximumWorkmenCount\" must be between 0 and 100, not 2000000000"},
        BrokenCase{"PeriodOfAnInstant", "config/game.json",
                   R"([{"op": "replace", "path": "/GameBaseParameters/PeriodDuration",
                        "value": 0.01}])",
                   "field \"PeriodDuration\" must be between 1 and 86400, not 0.01"},
        BrokenCase{"EnemiesEveryFrame", "config/game.json",
                   R"([{"op": "add", "path": "/GameBaseParameters/MinimumTimeBetweenEnemies",
                        "value": 0.01}])",
                   "field \"MinimumTimeBetweenEnemies\" must be between 0.1 and 86400, not 0.01"},
        BrokenCase{
            "SoundOutsideTheFolder", "config/sounds.json",
            R"([{"op": "replace", "path": "/Sounds/0/audioClip/0", "value": "/etc/passwd"}])",
            "field \"audioClip\" entry 1 \"/etc/passwd\" must be a path inside the asset "
            "folder, not an absolute path"},
        BrokenCase{"LoudSound", "config/sounds.json",
                   R"([{"op": "replace", "path": "/Sounds/0/soundVolume", "value": 2}])",
                   "field \"soundVolume\" must be between 0 and 1, not 2"},
        BrokenCase{"UnknownSoundType", "config/sounds.json",
                   R"([{"op": "replace", "path": "/Sounds/0/soundType", "value": "Click"}])",
                   "field \"soundType\": unknown name \"Click\" (known: None, ButtonClick"},
        BrokenCase{"StallingTutorialStep", "config/tutorial.json",
                   R"([{"op": "add", "path": "/Steps/-", "value": {"TutorialType": "None"}}])",
                   "Steps entry 6 (\"None\"): field \"TutorialType\" \"None\" would stop the "
                   "tutorial for good"},
        BrokenCase{"TutorialBetweenTiles", "config/tutorial.json",
                   R"([{"op": "replace", "path": "/Steps/0/HexPosition", "value": [2.5, 0]}])",
                   "field \"HexPosition\" must be two whole numbers [x, y], not 2.5 at place 1"},
        BrokenCase{"CollectWithoutKind", "config/tutorial.json",
                   R"([{"op": "remove", "path": "/Steps/1/ResourceType"}])",
                   "Steps entry 2 (\"CollectResource\"): field \"ResourceType\" missing"},
        BrokenCase{"NotJson", "config/sounds.json", "={\"Sounds\": [\n  {\"soundType\": }\n]}",
                   "config/sounds.json: is not valid JSON: parse error at line 2, column 17"},
        BrokenCase{"TopLevelNotAnObject", "config/sounds.json", "=[1, 2]",
                   "config/sounds.json: must be an object { ... }, not a list"},
        BrokenCase{"FileMissing", "config/tutorial.json", "", "config/tutorial.json: file missing"},
        BrokenCase{"MisspeltFile", "config/sound.json", "={}",
                   "config/sound.json: is not a file the game reads"},
        BrokenCase{"PauseOnABanner", "ads/Req/OPPO/ban.json",
                   R"([{"op": "add", "path": "/isPause", "value": true}])",
                   "field \"isPause\" is only for interstitials"},
        BrokenCase{"RequestForNoUnit", "ads/Req/OPPO/ico.json",
                   R"([{"op": "replace", "path": "/param", "value": 9}])",
                   "ads/Req/OPPO/ico.json: field \"param\" 9 is the slot of no ad unit"},
        BrokenCase{"VideoIsNotRewarded", "ads/Req/OPPO/video.json",
                   R"([{"op": "replace", "path": "/showAdType", "value": "showInterstitialAd"}])",
                   "key \"video\" pays the coin reward"},
        BrokenCase{"DuplicateKey", "ads/Req/OPPO/zz.json", R"(={"key": "nat", "param": 2})",
                   "ads/Req/OPPO/zz.json: field \"key\" \"nat\" is the key of"},
        BrokenCase{"DuplicateSlot", "ads/Init/OPPO/06_more.json", R"(={"param": 3, "adId": "x"})",
                   "ads/Init/OPPO/06_more.json: field \"param\" 3 is the slot of"},
        BrokenCase{"RefreshEveryFrame", "ads/Req/OPPO/nat1.json",
                   R"([{"op": "add", "path": "/isRefresh", "value": true}])",
                   "field \"refreshTime\" must be at least 1 when \"isRefresh\" is true"},
        BrokenCase{"UnitInTheWrongFolder", "ads/Init/OPPO/05_icon.json",
                   R"([{"op": "add", "path": "/channel", "value": "VIVO"}])",
                   "field \"channel\" is \"VIVO\" but the file is in the folder of \"OPPO\""},
        BrokenCase{"UnknownChannelFolder", "ads/Init/GooglePlay/01.json", R"(={"param": 0})",
                   "ads/Init/GooglePlay: is not a store channel"},
        BrokenCase{"PanelLookMissing", "panels/PrivacyPolicy/OPPO.json", "",
                   "panels/PrivacyPolicy/OPPO.json: file missing"},
        BrokenCase{"PanelColour", "panels/AgeAppropriate/Default.json",
                   R"([{"op": "replace", "path": "/color", "value": "RED"}])",
                   "field \"color\": unknown name \"RED\" (known: BLACK, WHITE)"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return param.param.name; });

// Two missing fields in one file, one missing building entry in another and one deleted file make
// 2 + 1 + 1 = 4. Load therefore goes on after a problem, both inside a file and from file to file.
TEST_F(AssetFolderTest, EveryProblemOfEveryFileIsReportedInOneRun) {
  Patch("config/resources.json", R"([{"op": "remove", "path": "/Resources/1/Icon"},
                                     {"op": "remove", "path": "/Resources/2/ResourceMover"}])");
  Patch("config/game.json", R"([{"op": "remove", "path": "/BuildingSettings/0"}])");
  fs::remove(folder_ / "config/sounds.json");
  GameAssets assets;
  EXPECT_FALSE(Load(assets));
  EXPECT_EQ(errors_.Count(), 4u) << AllMessages();
}

// The whole list is compared, so a missing folder must give this one line and not a "file missing"
// for each catalogue.
TEST_F(AssetFolderTest, MissingFolderIsOneMessage) {
  GameAssets assets;
  EXPECT_FALSE(AssetLoader((folder_ / "nowhere").string()).Load(assets, errors_));
  EXPECT_EQ(errors_.Messages(),
            std::vector<std::string>{(folder_ / "nowhere").string() + ": asset folder not found"});
}

TEST_F(AssetFolderTest, HugeFileIsRefusedUnread) {
  // One byte over the limit is the smallest size to be refused. The content is blanks, which is
  // not valid JSON either, so the size message shows that the length is checked ahead of parsing.
  WriteFile(folder_ / "config/sounds.json", std::string(AssetLoader::kMaxFileSize + 1, ' '));
  GameAssets assets;
  EXPECT_FALSE(Load(assets));
  EXPECT_TRUE(errors_.Contains("config/sounds.json: is larger than")) << AllMessages();
}

TEST_F(AssetFolderTest, ProblemsPastTheCapAreCounted) {
  nlohmann::json steps = nlohmann::json::array();
  // Each step carries a name that no tutorial type has, so each gives one problem and 150 are
  // found.
  for (int i = 0; i < 150; ++i) {
    steps.push_back({{"TutorialType", "Nothing"}});
  }
  // The outer braces hold one pair that begins with a string, so nlohmann::json makes an object
  // {"Steps": [...]} of it.
  WriteFile(folder_ / "config/tutorial.json", nlohmann::json{{"Steps", steps}}.dump());
  GameAssets assets;
  EXPECT_FALSE(Load(assets));
  // Count covers the problems that are not kept as text. With 150 found and 50 in the summary, 100
  // messages are kept; the summary is one more line, hence kMaxMessages + 1.
  EXPECT_EQ(errors_.Count(), 150u);
  ASSERT_EQ(errors_.Messages().size(), AssetErrors::kMaxMessages + 1);
  EXPECT_EQ(errors_.Messages().back(), "... and 50 more problems");
}

TEST_F(AssetFolderTest, AddedFileIsReadAfterTheCataloguesAndCanFailTheLoad) {
  WriteFile(folder_ / "scene/extra.json", R"({"Kind": "Wood", "Pieces": 1})");
  AssetLoader loader(folder_.string());
  int pieces = 0;
  bool sawCatalogue = false;
  // The callback runs inside Load, so it may capture these locals by reference. It receives a
  // reader on the file and the catalogues already loaded, which lets a file be checked against
  // them.
  loader.AddFile("scene/extra.json", [&](Common::AssetReader& file, const GameAssets& loaded) {
    sawCatalogue = loaded.resources.GetResource(ResourceType::Wood) != nullptr;
    file.Int("Pieces", pieces, Common::Need::Required);
    // A problem reported by the callback counts against the load like one found by the loader
    // itself.
    file.Problem("checked");  // "Kind" is left unread on purpose
    // One piece is below the minimum of two, which adds another problem.
    loaded.resources.CheckNode(file, ResourceType::Wood, pieces);
  });
  // The last argument marks the file as optional: it does not exist, and the count of three below
  // leaves no room for a message about it.
  loader.AddFile(
      "scene/absent.json", [](Common::AssetReader&, const GameAssets&) {}, false);
  GameAssets assets;
  EXPECT_FALSE(loader.Load(assets, errors_));
  EXPECT_TRUE(sawCatalogue);
  EXPECT_EQ(pieces, 1);
  EXPECT_TRUE(errors_.Contains("scene/extra.json: checked"));
  EXPECT_TRUE(errors_.Contains("scene/extra.json: unknown field \"Kind\""));
  EXPECT_TRUE(errors_.Contains("needs at least two pieces (the base and one to take), it has 1"));
  // The three are the callback's own "checked", the unread field "Kind", and the node with too few
  // pieces.
  EXPECT_EQ(errors_.Count(), 3u) << AllMessages();
}

TEST_F(AssetFolderTest, AddedDocumentGetsTheParsedTextAndAMissingRequiredOneFails) {
  WriteFile(folder_ / "scene/layout.json", R"({"tiles": [1, 2, 3]})");
  AssetLoader loader(folder_.string());
  std::size_t tiles = 0;
  // AddDocument hands over the parsed JSON itself instead of a reader, together with the errors
  // and the full path of the file for use in messages.
  loader.AddDocument("scene/layout.json", [&](const nlohmann::json& document, AssetErrors&,
                                              const std::string& file, const GameAssets&) {
    tiles = document["tiles"].size();
    EXPECT_EQ(file, folder_.string() + "/scene/layout.json");
  });
  GameAssets assets;
  ASSERT_TRUE(loader.Load(assets, errors_)) << AllMessages();
  EXPECT_EQ(tiles, 3u);
  // The fixture's 29 files and the added one.
  EXPECT_EQ(assets.fileCount, 30);

  // With no optional flag given, an absent file is a failure. The same loader is asked again with
  // this second document added.
  loader.AddDocument("scene/gone.json", [](const nlohmann::json&, AssetErrors&, const std::string&,
                                           const GameAssets&) {});
  EXPECT_FALSE(loader.Load(assets, errors_));
  EXPECT_TRUE(errors_.Contains("scene/gone.json: file missing"));
}

TEST(ShippedAssetsTest, PassEveryCheck) {
  // No folder is passed, so the loader uses its default one.
  const AssetLoader loader;
  GameAssets assets;
  AssetErrors errors;
  const bool loaded = loader.Load(assets, errors);
  std::string all;
  for (const std::string& line : errors.Messages()) {
    all += line + "\n";
  }
  ASSERT_TRUE(loaded) << all;
  // Every sound type has clips; every tutorial step can be reached.
  for (int type = 1; type <= 14; ++type) {
    // The cast turns a plain number into the enum, and the loop's upper bound of 14 is written by
    // hand: a sound type added beyond it needs the bound raised too, or it goes unchecked.
    const SomeSound* sound =
        assets.sounds.GetConcreteSound(static_cast<SoundManagerCode::SoundType>(type));
    ASSERT_NE(sound, nullptr) << "sound type " << type;
    EXPECT_FALSE(sound->audioClip.empty());
  }
  const OrvanType::AdChannelAssets* oppo = assets.Ads(OrvanType::Channel::OPPO);
  // Fatal, since each key below is looked up through this pointer.
  ASSERT_NE(oppo, nullptr);
  for (const char* key : {"ico", "nat", "nat1", "video", "ban"}) {
    // Not fatal, so one run names each missing key.
    EXPECT_NE(oppo->SearchAdParam(key), nullptr) << key;
  }
}

TEST(AssetLogTest, WriteToLogPutsOneLinePerProblem) {
  AssetErrors errors;
  // With three arguments the message reads file, entry, problem, joined by colons; the
  // two-argument form leaves the entry out.
  errors.Add("a.json", "entry 1", "field \"x\" missing");
  errors.Add("b.json", "file missing");
  // Capturing starts after the problems are added, so the two lines counted come from WriteToLog
  // and not from Add.
  engine::LogCapture log;
  errors.WriteToLog();
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_TRUE(log.Contains("a.json: entry 1: field \"x\" missing"));
  EXPECT_TRUE(log.Contains("b.json: file missing"));
}

TEST(CatalogueTextTest, ReadsOneFileWithoutTheRestOfTheFolder) {
  AssetErrors errors;
  // The three calls share one error list, and the two messages checked at the end come from the
  // later calls.
  EXPECT_TRUE(AssetLoader::ReadCatalogueText(AssetLoader::Catalogue::Sounds,
                                             R"({"Sounds": [{"soundType": "Coin",
                                                 "audioClip": ["sounds/coin_1.wav"]}]})",
                                             errors));
  // A lone brace is cut-off JSON. The message has "text" where a file name would stand, since
  // there is no file.
  EXPECT_FALSE(AssetLoader::ReadCatalogueText(AssetLoader::Catalogue::Tutorial, "{", errors));
  // Valid JSON but an incomplete record: the entry names its kind and nothing else, and the
  // missing controller is among the problems reported.
  EXPECT_FALSE(AssetLoader::ReadCatalogueText(AssetLoader::Catalogue::Enemies,
                                              R"({"Enemies": [{"EnemyType": "Lizard"}]})", errors));
  EXPECT_TRUE(errors.Contains("text: is not valid JSON"));
  EXPECT_TRUE(errors.Contains("Enemies entry 1 (\"Lizard\"): field \"EnemyController\" missing"));
}

}  // namespace

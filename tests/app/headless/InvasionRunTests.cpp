#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/platform/FileAnalyticsSink.h"
#include "app/platform/FileKeyValueStore.h"
#include "game/core/AssetErrors.h"
#include "game/core/AssetReader.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HeadlessRunTest.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ReadBytes;

// What CreateNewPlayer stores: the save game after a fall, before a new game is played.
const std::string kNewRecordText =
    R"({"<Hexs>k__BackingField":[],"<PlayerResources>k__BackingField":[{"<GetResourceType>k__BackingField":1,"<ResourceCount>k__BackingField":200},{"<GetResourceType>k__BackingField":2,"<ResourceCount>k__BackingField":0}],"<PastEvents>k__BackingField":[],"<SurvivalDays>k__BackingField":1,"<TutorialStep>k__BackingField":0,"<IsTutorialComplite>k__BackingField":false,"<IsBuyADSOffer>k__BackingField":false,"<IsGDPRUsed>k__BackingField":false,"<IsMusicOn>k__BackingField":true,"<IsSoundOn>k__BackingField":true,"<IsVibrationOn>k__BackingField":true,"IsRateUs":false,"<DateLastRateTry>k__BackingField":{"value":0}})";

// Games past the tutorial, played without a window until the castle falls.
class InvasionRunTest : public testsupport::HeadlessRunTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HeadlessRunTest::SetUp());
    options.dt = 0.1f;
    // How long a game holds depends on every detail of the island (the order things are made in,
    // the enemies' random choices and how they make their way through one another): with seed 1
    // the passive game falls on day 20, at about 4790 s.
    options.seconds = 6000;
    options.seed = 1;
    options.verbose = true;
    StoreSave(ReadBytes(fs::path(HEXHOLD_FIXTURE_DIR) / "saves" / "tutorial-complete.json"));
  }

  // The game time of the fall in a run's report; a negative one when it did not fall.
  static double FallTime(const std::string& out) {
    const size_t fall = out.find(" s] fall after ");
    if (fall == std::string::npos) {
      return -1;
    }
    const size_t open = out.rfind('[', fall);
    return std::stod(out.substr(open + 1, fall - open - 1));
  }
  double FallTime() const { return FallTime(Output()); }
  Common::AssetErrors ignored_;
  int FallDays() const {
    const std::string out = Output();
    const std::string marker = "fall after ";
    const size_t at = out.find(marker);
    return at == std::string::npos ? -1 : std::stoi(out.substr(at + marker.size()));
  }
};

// Left alone, the hero stays in front of the castle and strikes every enemy that comes near
// (his attack is his own); with the towers and cannons the castle holds for days, then falls. A
// hero who rides away at once leaves it to the guns alone, and guns that never fire leave it to
// the hero alone: either way it falls sooner. Each game is a test of its own, so that they run
// side by side; the passive game holds past kPassiveHoldsPast, the others fall before it.
constexpr double kPassiveHoldsPast = 4000;

TEST_F(InvasionRunTest, APassiveGameFallsLateAndLeavesANewSaveGameAndALoss) {
  ASSERT_EQ(Run(), 0);
  const double passive = FallTime();
  ASSERT_GT(passive, 0) << Output();
  EXPECT_GT(passive, kPassiveHoldsPast) << Output();
  const int days = FallDays();
  EXPECT_GT(days, 1) << "the first days are survived without lifting a finger";
  EXPECT_EQ(FileKeyValueStore(dir.string()).GetString(kSaveKey), kNewRecordText);
  const std::string analytics = ReadBytes(dir / FileAnalyticsSink::kFileName);
  const std::string lose = R"("level_number":")" + std::to_string(days) + R"(","result":"lose")";
  EXPECT_NE(analytics.find(lose), std::string::npos) << analytics;
}

// The same game, the hero riding off to the south-west corner as it begins.
TEST_F(InvasionRunTest, AGameWhoseHeroRidesAwayFallsSooner) {
  const fs::path script = dir / "away.txt";
  std::ofstream(script) << "at 2.5 move -0.6 -0.8 for 2.5\n";
  options.script = script.string();
  options.seconds = kPassiveHoldsPast;
  ASSERT_EQ(Run(), 0);
  EXPECT_GT(FallTime(), 0) << Output();
}

// The passive game on the shipped assets but for guns without muzzles: the towers and cannons
// never fire, and the castle still falls. Whether silent guns make it fall sooner or later depends
// on the seed (the kills free attack points for knights), so this one game checks only the fall;
// comparing the two belongs to measurements over many seeds.
TEST_F(InvasionRunTest, AGameWhoseGunsNeverFireFallsSooner) {
  const fs::path assets = dir / "assets";
  fs::copy(HEXHOLD_ASSET_DIR, assets, fs::copy_options::recursive);
  nlohmann::json layout;
  ASSERT_TRUE(Common::AssetReader::ParseJson(ReadBytes(assets / "scene" / "invasion.json"),
                                             "invasion.json", layout, ignored_));
  layout["Tower"]["Muzzles"] = nlohmann::json::array();
  layout["Cannon"]["Muzzles"] = nlohmann::json::array();
  std::ofstream(assets / "scene" / "invasion.json") << layout.dump(2);
  options.assetDir = assets.string();
  options.seconds = 2 * kPassiveHoldsPast;
  ASSERT_EQ(Run(), 0);
  EXPECT_GT(FallTime(), 0) << "a castle without guns falls\n" << Output();
}

}  // namespace

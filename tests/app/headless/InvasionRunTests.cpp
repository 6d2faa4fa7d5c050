#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/platform/FileAnalyticsSink.h"
#include "app/platform/FileKeyValueStore.h"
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
    // the enemies' random choices): with seed 1 the passive game falls on day 15, at about 3600 s,
    // and the rider's on day 27, at about 6470 s.
    options.seconds = 6600;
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
  int FallDays() const {
    const std::string out = Output();
    const std::string marker = "fall after ";
    const size_t at = out.find(marker);
    return at == std::string::npos ? -1 : std::stoi(out.substr(at + marker.size()));
  }
};

TEST_F(InvasionRunTest, APassiveGameFallsAndLeavesANewSaveGameAndALossReport) {
  ASSERT_EQ(Run(), 0);
  ASSERT_GT(FallTime(), 0) << Output();
  const int days = FallDays();
  EXPECT_GT(days, 1) << "the first days are survived without lifting a finger";
  FileKeyValueStore store(dir.string());
  EXPECT_EQ(store.GetString(kSaveKey), kNewRecordText);
  const std::string analytics = ReadBytes(dir / FileAnalyticsSink::kFileName);
  const std::string lose = R"("level_number":")" + std::to_string(days) + R"(","result":"lose")";
  EXPECT_NE(analytics.find(lose), std::string::npos) << analytics;
}

TEST_F(InvasionRunTest, AHeroWhoRidesOutToMeetTheEnemiesHoldsTheCastleLonger) {
  ASSERT_EQ(Run(), 0);
  const double passive = FallTime();
  ASSERT_GT(passive, 0);

  // The same game again, the hero riding east toward the portal every few seconds: he meets
  // every enemy on its way and strikes it before it reaches the castle.
  StoreSave(ReadBytes(fs::path(HEXHOLD_FIXTURE_DIR) / "saves" / "tutorial-complete.json"));
  const fs::path script = dir / "patrol.txt";
  {
    std::ofstream out(script);
    for (int i = 0; i < 1500; ++i) {
      out << "at " << 2.5 + 5.0 * i << " move 1 0 for 0.4\n";
    }
  }
  options.script = script.string();
  std::FILE* report = std::tmpfile();
  ASSERT_NE(report, nullptr);
  HeadlessRunner runner(options);
  runner.SetOutput(report);
  ASSERT_EQ(runner.Run(nullptr), 0);
  std::fflush(report);
  std::rewind(report);
  std::string out;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), report)) > 0;) {
    out.append(buffer, n);
  }
  std::fclose(report);
  const double fighting = FallTime(out);
  EXPECT_TRUE(fighting < 0 || fighting > passive) << out;
}

}  // namespace

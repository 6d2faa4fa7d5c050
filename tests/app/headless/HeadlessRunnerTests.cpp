#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/platform/FileAnalyticsSink.h"
#include "app/platform/FileKeyValueStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HeadlessRunTest.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ReadBytes;

class HeadlessRunnerTest : public testsupport::HeadlessRunTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HeadlessRunTest::SetUp());
    options.dt = 0.1f;
  }
};

TEST_F(HeadlessRunnerTest, ANewGameStartsTheTutorialAndIsSavedOnQuit) {
  options.seconds = 10;
  options.verbose = true;
  ASSERT_EQ(Run(), 0);
  const std::string out = Output();
  EXPECT_NE(out.find("] level start: day 1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("] tutorial start\n"), std::string::npos) << out;
  EXPECT_LT(out.find("level start"), out.find("tutorial start")) << out;
  EXPECT_EQ(out.find("period start"), std::string::npos) << out;
  EXPECT_NE(
      out.find("summary: day 1, 0 invasions survived, 0 falls, 8 of 61 tiles open, 200 coins"),
      std::string::npos)
      << out;

  FileKeyValueStore store(dir.string());
  const std::string save = store.GetString(kSaveKey);
  EXPECT_NE(save.find("\"<TutorialStep>k__BackingField\":0"), std::string::npos);
  EXPECT_NE(ReadBytes(dir / FileAnalyticsSink::kFileName).find("\"game_mode\":\"tutorial\""),
            std::string::npos);
}

TEST_F(HeadlessRunnerTest, AFinishedTutorialPlaysDaysWithPeriodsAndInvasions) {
  StoreSave(ReadBytes(fs::path(HEXHOLD_FIXTURE_DIR) / "saves" / "tutorial-complete.json"));
  options.seconds = 500;  // the promo, two days of 180 + 60 s, and a little
  options.verbose = true;
  options.noAnalytics = true;
  ASSERT_EQ(Run(), 0);
  const std::string out = Output();
  for (const char* line :
       {"period start: day 1", "invasion start: day 1", "invasion survived: day 1",
        "period start: day 2", "invasion survived: day 2", "period start: day 3"}) {
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  }
  EXPECT_NE(out.find("summary: day 3, 2 invasions survived"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(dir / FileAnalyticsSink::kFileName));
  FileKeyValueStore store(dir.string());
  EXPECT_NE(store.GetString(kSaveKey).find("\"<SurvivalDays>k__BackingField\":3"),
            std::string::npos);
}

TEST_F(HeadlessRunnerTest, ABrokenAssetFolderStopsTheRunBeforeAnythingIsWritten) {
  const fs::path assets = dir / "assets";
  fs::create_directories(assets);
  options.assetDir = assets.string();
  EXPECT_EQ(Run(), 1);
  EXPECT_FALSE(fs::exists(dir / FileKeyValueStore::kDefaultFileName));
}

}  // namespace

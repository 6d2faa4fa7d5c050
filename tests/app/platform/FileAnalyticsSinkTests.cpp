/*
 * Checks an analytics sink that gathers events in memory and appends them to a file, one JSON
 * object to a line, when they are sent or when the sink is destroyed. The tests report events
 * directly or through the game's static analytics wrapper, then read the file back line by line.
 * The wrapper holds a pointer to the sink, so it has to be detached before the sink goes. The last
 * two tests cover a file that cannot be written: the buffer is emptied all the same and the log
 * tells of it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/platform/FileAnalyticsSink.h"
#include "engine/core/LogCapture.h"
#include "game/ads/Metrica.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class FileAnalyticsSinkTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.Made());
    dir = folder.Path();
    path = (dir / FileAnalyticsSink::kFileName).string();
  }

  // Parses each line by itself, so a line that is not complete JSON throws and fails the test.
  // ordered_json keeps the keys as they stand in the file, where plain json would sort them. A
  // missing file gives an empty list.
  std::vector<nlohmann::ordered_json> ReadLines() const {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      lines.push_back(nlohmann::ordered_json::parse(line));
    }
    return lines;
  }

  testsupport::TempDir folder{"hexhold-analytics"};
  fs::path dir;
  std::string path;
};

TEST_F(FileAnalyticsSinkTest, EventsReachTheFileOnlyWhenSentAndAreAppended) {
  {
    FileAnalyticsSink sink(path);
    sink.ReportEvent("video_ads_watch",
                     {{"ad_type", std::string("rewarded")}, {"connection", false}});
    // Two events are reported before the first send, and nothing may touch the disk until then.
    EXPECT_FALSE(fs::exists(path));
    sink.ReportEvent("level_start", {{"level_number", std::string("3")}});
    sink.SendEventsBuffer();
    ASSERT_EQ(ReadLines().size(), 2u);
    sink.ReportEvent("level_finish", {{"result", std::string("win")}});
  }  // the last one is written when the sink goes
  // A second sink on the same path must add to the file: two lines sent, one written at the first
  // sink's end and one from here make four.
  FileAnalyticsSink again(path);
  again.ReportEvent("level_start", {{"level_number", std::string("4")}});
  again.SendEventsBuffer();

  const auto lines = ReadLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["event"], "video_ads_watch");
  EXPECT_EQ(lines[0]["parameters"]["connection"], false);
  EXPECT_EQ(lines[0]["parameters"].begin().key(), "ad_type");
  EXPECT_EQ(lines[1]["parameters"]["level_number"], "3");
  EXPECT_EQ(lines[2]["event"], "level_finish");
  EXPECT_EQ(lines[3]["parameters"]["level_number"], "4");
  EXPECT_TRUE(lines[3]["utc"].is_string());
}

// Every event the game's analytics wrapper offers, as the file holds it: name, then the
// parameters in the order sent, every value lower-case text but "connection".
TEST_F(FileAnalyticsSinkTest, EveryGameEventLandsWithItsFieldsInOrder) {
  {
    FileAnalyticsSink sink(path);
    // The sink is shared through a static pointer, so it is set back to null below while the sink
    // still exists.
    Service::Metrica::SetSink(&sink);
    using Service::Metrica;
    Metrica::StartLevelEvent(3, Common::GameMode::Normal);
    Metrica::EndLevelEvent(0, 95, "WIN", Common::GameMode::Tutorial);
    Metrica::VideoAdsAvailableEvent(Service::ADSType::Rewarded,
                                    Service::PlacementType::Rwd_add_ads_coin,
                                    Service::ADSResult::Success);
    Metrica::VideoAdsStartedEvent(Service::ADSType::Rewarded, Service::PlacementType::Rwd_x2_money,
                                  Service::ADSResult::Start);
    Metrica::VideoAdsWatchEvent(Service::ADSType::Interstitial, Service::PlacementType::None,
                                Service::ADSResult::Watched);
    Metrica::RateUsEvent(Service::RateUsReason::After_pause_retry,
                         UserInterface::RateUsResult::Rate);
    Service::Metrica::SetSink(nullptr);
  }
  // The inputs change on their way: level 3 becomes the text "3", "WIN" becomes "win", and
  // RateUsResult::Rate becomes "5".
  const std::vector<std::pair<std::string, std::string>> expected{
      {"level_start", R"({"level_number":"3","game_mode":"normal"})"},
      {"level_finish", R"({"level_number":"0","result":"win","time":"95","game_mode":"tutorial"})"},
      {"video_ads_available",
       R"({"ad_type":"rewarded","placement":"rwd_add_ads_coin","result":"success","connection":false})"},
      {"video_ads_started",
       R"({"ad_type":"rewarded","placement":"rwd_x2_money","result":"start","connection":false})"},
      {"video_ads_watch",
       R"({"ad_type":"interstitial","placement":"none","result":"watched","connection":false})"},
      {"rate_us", R"({"show_reason":"after_pause_retry","rate_result":"5"})"},
  };
  const auto lines = ReadLines();
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["event"], expected[i].first);
    // Comparing the dumped text checks key order and value types too: "95" in quotes differs from
    // 95, and false from "false".
    EXPECT_EQ(lines[i]["parameters"].dump(), expected[i].second);
  }
}

TEST_F(FileAnalyticsSinkTest, AnUnwritableFileIsReportedOnceAndDropsTheBuffer) {
  engine::LogCapture log;
  // The folder "missing" is never made, so opening the file fails at both sends, yet only the
  // first may log.
  FileAnalyticsSink sink((dir / "missing" / "analytics.jsonl").string());
  for (int i = 0; i < 2; ++i) {
    sink.ReportEvent("level_start", {{"level_number", std::to_string(i)}});
    sink.SendEventsBuffer();
  }
  EXPECT_EQ(sink.BufferedCount(), 0u);
  EXPECT_EQ(log.Count("cannot write the analytics file"), 1u);
}

// A link or a FIFO planted at the analytics file is neither followed nor waited on: the lines are
// dropped with one line, the file the link points at keeps its bytes.
TEST_F(FileAnalyticsSinkTest, APlantedLinkOrFifoIsNeverWrittenThrough) {
  const fs::path victim = dir / "victim.txt";
  std::ofstream(victim) << "someone else's\n";
  for (const bool link : {true, false}) {
    // A new capture for each turn, so the count of one covers this turn's sink alone.
    engine::LogCapture log;
    // Clears the link of the turn before; removing a symbolic link leaves its target alone.
    fs::remove(path);
    if (link) {
      fs::create_symlink(victim, path);
    } else {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    FileAnalyticsSink sink(path);
    sink.ReportEvent("level_start", {{"level_number", std::string("1")}});
    sink.SendEventsBuffer();
    EXPECT_EQ(log.Count(link ? "(it is a symbolic link, not a regular file)"
                             : "(it is a FIFO, not a regular file)"),
              1u);
    EXPECT_EQ(sink.BufferedCount(), 0u);
  }
  std::ifstream in(victim);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "someone else's\n");
}

}  // namespace

// The regression runs of tests/regression/, compared byte for byte with what each printed,
// logged, saved and recorded (a state hash a day, RunRecording) when scripts/record-regression
// wrote them; a failure prints the first line that differs. The engine may get faster; what the
// game does must not change by accident.
// - scripted: a scripted 3,000-second game from a save past the tutorial, in three parts of
//   1,000 s, each from the save the part before it left (so that they run side by side);
// - bot: the bot from a new game for 30 days, in three parts of 10 days at a frame time of 0.05 s;
// - window: a recording made in the window, replayed headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/headless/HeadlessRunner.h"
#include "app/platform/SaveTransfer.h"
#include "engine/core/Log.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HeadlessRunTest.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;

const fs::path kRegression = fs::path(HEXHOLD_FIXTURE_DIR) / ".." / "regression";
const fs::path kScripted = kRegression / "scripted";
const fs::path kBot = kRegression / "bot";

constexpr const char* kOnMismatch =
    "The game no longer does what the recorded regression run did. If a gameplay change meant "
    "this, re-record the run with scripts/record-regression and commit the new "
    "tests/regression/ with the change (look at its diff first). If not, the change "
    "altered behaviour it should have kept.\n";

// Where two texts part, with the line there on each side, so the message shows what changed.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) {
    ++at;
  }
  auto lineAt = [at](const std::string& text) {
    const size_t begin = text.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t from = begin == std::string::npos ? 0 : begin + 1;
    return text.substr(from, text.find('\n', from) - from);
  };
  return "first difference at byte " + std::to_string(at) + "\n  recorded: " + lineAt(expected) +
         "\n  now:      " + lineAt(actual) + "\n";
}

// One part of a run: the save it starts from (none: a new game) and the folder of what it
// recorded.
struct Part {
  const char* name;
  fs::path start;
  fs::path recorded;
  bool scripted;  // the first part rides the script
  bool bot = false;
};

// The day lines of a recording: all that is kept of the bot's (its inputs are the bot's own).
std::string DayLines(const std::string& recording) {
  std::string days;
  for (size_t at = 0; at < recording.size();) {
    const size_t end = std::min(recording.find('\n', at), recording.size());
    if (recording.compare(at, 4, "day ") == 0) {
      days.append(recording, at, end - at).append("\n");
    }
    at = end + 1;
  }
  return days;
}

// Named by its name in a failure.
void PrintTo(const Part& value, std::ostream* out) {
  *out << value.name;
}

class RegressionRun : public testsupport::HeadlessRunTest,
                      public testing::WithParamInterface<Part> {
 protected:
  // The flags of scripts/record-regression.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(HeadlessRunTest::SetUp());
    options.seconds = 1000;
    options.seed = 7;
    options.verbose = true;
    options.noAnalytics = true;
    options.noAds = true;  // gameplay only: no ad freezes the recorded days
    options.record = (dir / "recording.txt").string();
    if (GetParam().scripted) {
      options.script = (fs::path(HEXHOLD_ASSET_DIR) / "scripts" / "buy_first_tile.txt").string();
    }
    if (GetParam().bot) {
      options.seconds = 2400;
      options.dt = 0.05f;
      options.verbose = false;
      options.autoplay = true;
    }
  }
};

TEST_P(RegressionRun, PrintsLogsAndSavesWhatTheRecordedRunDid) {
  if (!GetParam().start.empty()) {
    ASSERT_EQ(SaveTransfer::Import(dir.string(), GetParam().start.string()).exitCode, 0);
  }
  std::string log;
  const engine::Log::Sink previous = engine::Log::CurrentSink();
  engine::Log::SetSink([&log](engine::LogLevel level, std::string_view line) {
    log.append(engine::Log::Prefix(level)).append(line).append("\n");
  });
  const int status = Run();
  engine::Log::SetSink(previous);
  ASSERT_EQ(status, 0);
  const fs::path exported = dir / "exported.json";
  ASSERT_EQ(SaveTransfer::Export(dir.string(), exported.string()).exitCode, 0);

  const std::string recording = ReadBytes(dir / "recording.txt");
  const struct {
    const char* file;
    std::string actual;
  } outputs[] = {
      {"verbose.txt", Output()},
      {"log.txt", log},
      {"save.json", ReadBytes(exported)},
      {GetParam().bot ? "days.txt" : "recording.txt",
       GetParam().bot ? DayLines(recording) : recording},
  };
  for (const auto& output : outputs) {
    if (GetParam().bot && std::string_view(output.file) == "log.txt") {
      continue;  // not kept: the bot's run logs nothing of note
    }
    SCOPED_TRACE(output.file);
    const std::string expected = ReadBytes(GetParam().recorded / output.file);
    EXPECT_TRUE(expected == output.actual)
        << kOnMismatch << FirstDifference(expected, output.actual);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Parts, RegressionRun,
    testing::Values(
        Part{"First1000s", fs::path(HEXHOLD_FIXTURE_DIR) / "scripts" / "tutorial-done.json",
             kScripted / "part1", true},
        Part{"Second1000s", kScripted / "part1" / "save.json", kScripted / "part2", false},
        Part{"Third1000s", kScripted / "part2" / "save.json", kScripted / "part3", false},
        Part{"BotDays1To10", {}, kBot / "part1", false, true},
        Part{"BotDays11To20", kBot / "part1" / "save.json", kBot / "part2", false, true},
        Part{"BotDays21To30", kBot / "part2" / "save.json", kBot / "part3", false, true}),
    [](const testing::TestParamInfo<Part>& test) { return std::string(test.param.name); });

// A recording made in the window replays headless: the same game, day by day.
class WindowRecording : public testsupport::HeadlessRunTest {};

TEST_F(WindowRecording, ReplaysHeadlessWithTheSameDayHashes) {
  options.noAnalytics = true;
  options.noAds = true;
  options.replay = (kRegression / "window" / "recording.txt").string();
  testing::internal::CaptureStderr();
  const int status = Run();
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 0) << kOnMismatch << errors;
  EXPECT_NE(Output().find("day hashes agree"), std::string::npos) << Output() << errors;
}

}  // namespace

// The regression run: a scripted 3,000-second headless game from a save past the tutorial, played
// in three parts of 1,000 s (each from the save the part before it recorded, so that they run side
// by side), compared byte for byte with what each printed, logged and saved when it was recorded.
// The engine may get faster; what the game does must not change by accident.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/headless/HeadlessRunner.h"
#include "app/platform/SaveTransfer.h"
#include "engine/core/Log.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HeadlessRunTest.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;

const fs::path kFixture = fs::path(HEXHOLD_FIXTURE_DIR) / "regression";

constexpr const char* kOnMismatch =
    "The game no longer does what the recorded regression run did. If a gameplay change meant "
    "this, re-record the run with scripts/record-regression and commit the new "
    "tests/fixtures/regression/ with the change (look at its diff first). If not, the change "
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

// One part of the run: the save it starts from and the folder of what it recorded.
struct Part {
  const char* name;
  fs::path start;
  fs::path recorded;
  bool scripted;  // the first part rides the script
};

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
    if (GetParam().scripted) {
      options.script = (fs::path(HEXHOLD_ASSET_DIR) / "scripts" / "buy_first_tile.txt").string();
    }
  }
};

TEST_P(RegressionRun, PrintsLogsAndSavesWhatTheRecordedRunDid) {
  ASSERT_EQ(SaveTransfer::Import(dir.string(), GetParam().start.string()).exitCode, 0);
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

  const struct {
    const char* file;
    std::string actual;
  } outputs[] = {
      {"verbose.txt", Output()},
      {"log.txt", log},
      {"save.json", ReadBytes(exported)},
  };
  for (const auto& output : outputs) {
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
             kFixture / "part1", true},
        Part{"Second1000s", kFixture / "part1" / "save.json", kFixture / "part2", false},
        Part{"Third1000s", kFixture / "part2" / "save.json", kFixture / "part3", false}),
    [](const testing::TestParamInfo<Part>& test) { return std::string(test.param.name); });

}  // namespace

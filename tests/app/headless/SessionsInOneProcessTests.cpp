// Two games played one after another in one process (as the suites and a long-lived program do)
// share nothing but the event channels: the second prints, logs (the ad layer's lines with the
// rest), saves and reports to analytics exactly what the same game does in a process of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/headless/HeadlessRunner.h"
#include "app/headless/RunOptions.h"
#include "app/platform/FileAnalyticsSink.h"
#include "app/platform/SaveTransfer.h"
#include "engine/core/Log.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

const fs::path kTutorialDone = fs::path(HEXHOLD_FIXTURE_DIR) / "scripts" / "tutorial-done.json";

// What one game left behind. Analytics lines carry the wall clock, which is taken out.
struct Traces {
  std::string printed;
  std::string log;
  std::string save;
  std::string analytics;
};

// A game of 260 s from a save past the tutorial, with ads (the desktop stand-in) and analytics
// on: the first tile is bought, its native ad requested, and day 1's invasion comes and goes.
class SessionsInOneProcess : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.Made()); }

  static std::vector<std::string> Flags(const fs::path& data, uint64_t seed) {
    return {"--headless",
            "--data-dir",
            data.string(),
            "--seconds",
            "260",
            "--seed",
            std::to_string(seed),
            "--verbose",
            "--script",
            (fs::path(HEXHOLD_ASSET_DIR) / "scripts" / "buy_first_tile.txt").string()};
  }
  static RunOptions Options(const fs::path& data, uint64_t seed) {
    RunOptions options;
    options.headless = true;
    options.dataDir = data.string();
    options.seconds = 260;
    options.seed = seed;
    options.verbose = true;
    options.script = Flags(data, seed).back();
    return options;
  }

  // A data folder holding `save` (the fixture's text, or a changed copy).
  fs::path Data(const std::string& name, const std::string& save) {
    const fs::path data = folder_.Path() / name;
    fs::create_directories(data);
    const fs::path file = folder_.Path() / (name + "-save.json");
    WriteBytes(file, save);
    EXPECT_EQ(SaveTransfer::Import(data.string(), file.string()).exitCode, 0);
    return data;
  }

  Traces InThisProcess(const fs::path& data, uint64_t seed) {
    Traces traces;
    std::FILE* out = std::tmpfile();
    const engine::Log::Sink previous = engine::Log::CurrentSink();
    engine::Log::SetSink([&traces](engine::LogLevel level, std::string_view line) {
      traces.log.append(engine::Log::Prefix(level)).append(line).append("\n");
    });
    HeadlessRunner runner(Options(data, seed));
    runner.SetOutput(out);
    EXPECT_EQ(runner.Run(nullptr), 0);
    engine::Log::SetSink(previous);
    std::rewind(out);
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof(buffer), out)) > 0;) {
      traces.printed.append(buffer, n);
    }
    std::fclose(out);
    Collect(data, traces);
    return traces;
  }

  Traces InAProcessOfItsOwn(const fs::path& data, uint64_t seed) {
    std::vector<std::string> args = Flags(data, seed);
    args.insert(args.begin(), HEXHOLD_PROGRAM);
    std::vector<char*> argv;
    for (std::string& arg : args) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const fs::path printed = folder_.Path() / "child-out.txt";
    const fs::path log = folder_.Path() / "child-err.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, printed.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&files, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadBytes(log);
    Traces traces;
    traces.printed = ReadBytes(printed);
    traces.log = ReadBytes(log);
    Collect(data, traces);
    return traces;
  }

  void Collect(const fs::path& data, Traces& traces) {
    const fs::path exported = data.string() + "-exported.json";
    EXPECT_EQ(SaveTransfer::Export(data.string(), exported.string()).exitCode, 0);
    traces.save = ReadBytes(exported);
    static const std::regex kUtc("\"utc\":\"[^\"]*\"");
    traces.analytics =
        std::regex_replace(ReadBytes(data / FileAnalyticsSink::kFileName), kUtc, "\"utc\":\"\"");
  }

  static void ExpectSame(const Traces& expected, const Traces& actual) {
    EXPECT_EQ(actual.printed, expected.printed);
    EXPECT_EQ(actual.log, expected.log);
    EXPECT_EQ(actual.save, expected.save);
    EXPECT_EQ(actual.analytics, expected.analytics);
  }

 private:
  testsupport::TempDir folder_{"hexhold-sessions"};
};

TEST_F(SessionsInOneProcess, TheSecondGamePlaysAsInAProcessOfItsOwn) {
  // The first game differs in everything it can: another seed, and a player with music, sounds
  // and vibration switched off.
  std::string quiet = ReadBytes(kTutorialDone);
  for (const char* setting : {"IsMusicOn", "IsSoundOn", "IsVibrationOn"}) {
    const std::string on = std::string("\"<") + setting + ">k__BackingField\":true";
    const size_t at = quiet.find(on);
    ASSERT_NE(at, std::string::npos) << setting;
    quiet.replace(at, on.size(), std::string("\"<") + setting + ">k__BackingField\":false");
  }
  const Traces first = InThisProcess(Data("first", quiet), 3);
  ASSERT_NE(first.printed.find("invasion survived: day 1"), std::string::npos) << first.printed;

  const std::string save = ReadBytes(kTutorialDone);
  const Traces second = InThisProcess(Data("second", save), 7);
  const Traces alone = InAProcessOfItsOwn(Data("alone", save), 7);

  // What the comparison rests on: a tile bought, its ad asked for, an invasion, level events.
  EXPECT_NE(alone.printed.find("paid"), std::string::npos) << alone.printed;
  EXPECT_NE(alone.printed.find("invasion survived: day 1"), std::string::npos);
  EXPECT_NE(alone.log.find("orvan:::"), std::string::npos) << alone.log;
  EXPECT_NE(alone.analytics.find("level_finish"), std::string::npos) << alone.analytics;
  ExpectSame(alone, second);
}

}  // namespace

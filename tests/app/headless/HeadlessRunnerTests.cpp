/*
 * Plays whole games without a window and judges them by what they leave behind: the exit status,
 * the report text, the save game and the analytics file. Each test fills in the fixture's options,
 * and a stored save if it needs one, before it starts the run, then reads the files back. The
 * signal test drives HeadlessRunner itself, to plant a component in the scene and to see the quit
 * callback. The data folder tests may move the run to a child process, so that file permissions
 * count.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/platform/FileAnalyticsSink.h"
#include "app/platform/FileKeyValueStore.h"
#include "app/platform/QuitSignals.h"
#include "engine/core/LogCapture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "tests/support/FileBytes.h"
#include "tests/support/HeadlessRunTest.h"

namespace {

namespace fs = std::filesystem;

using testsupport::ReadBytes;

class HeadlessRunnerTest : public testsupport::HeadlessRunTest {
 protected:
  // A fatal failure in the base SetUp returns only from that function, so the macro is what stops
  // this one too. With a dt of 0.1 a second of game time takes ten frames; tests that need finer
  // steps set dt again.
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
  // A missing "level start" would fail here as well, because npos is the largest size_t.
  EXPECT_LT(out.find("level start"), out.find("tutorial start")) << out;
  EXPECT_EQ(out.find("period start"), std::string::npos) << out;
  EXPECT_NE(
      out.find("summary: day 1, 0 invasions survived, 0 falls, 8 of 61 tiles open, 200 coins"),
      std::string::npos)
      << out;

  // A new store on the same folder reads what the finished run put on disk, not what it held in
  // memory.
  FileKeyValueStore store(dir.string());
  const std::string save = store.GetString(kSaveKey);
  EXPECT_NE(save.find("\"<TutorialStep>k__BackingField\":0"), std::string::npos);
  EXPECT_NE(ReadBytes(dir / FileAnalyticsSink::kFileName).find("\"game_mode\":\"tutorial\""),
            std::string::npos);
}

TEST_F(HeadlessRunnerTest, AFinishedTutorialPlaysDaysWithPeriodsAndInvasions) {
  StoreSave(ReadBytes(fs::path(HEXHOLD_FIXTURE_DIR) / "saves" / "tutorial-complete.json"));
  // Two days take 480 s, which leaves 20 s for the promo and the start of day 3.
  options.seconds = 500;  // the promo, two days of 180 + 60 s, and a little
  options.verbose = true;
  options.noAnalytics = true;
  ASSERT_EQ(Run(), 0);
  const std::string out = Output();
  // Each line is looked for on its own, so this loop does not check their order.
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
  // The folder exists but is empty, so the run fails on the files it lacks. That must happen
  // before the store's file is made.
  options.assetDir = assets.string();
  EXPECT_EQ(Run(), 1);
  EXPECT_FALSE(fs::exists(dir / FileKeyValueStore::kDefaultFileName));
}

// Sends a quit signal to the process in its tenth frame.
class SignalAtTenthFrame : public engine::Component {
 public:
  int signal = SIGTERM;

 protected:
  void Update() override {
    // The equals test raises the signal once, however many frames follow. raise returns only after
    // a handler has run, so the tenth frame is still finished and counted.
    if (++frames_ == 10) {
      raise(signal);
    }
  }

 private:
  int frames_ = 0;
};

TEST_F(HeadlessRunnerTest, AQuitSignalEndsTheRunTheNormalWay) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // By default each of these signals ends the process, and the test program with it, so this
    // object has to be in place before the run raises one.
    const QuitSignals signals;
    // Far more than the run needs: ten frames of 0.1 s stop it at 1.00 s, so an end by time would
    // show in the report.
    options.seconds = 1000;
    options.verbose = true;
    HeadlessRunner runner(options);
    runner.SetOutput(OutputFile());
    bool quitSeen = false;
    const int status = runner.Run(
        [signal](engine::Scene& scene) {
          scene.CreateObject("signal").AddComponent<SignalAtTenthFrame>().signal = signal;
        },
        [&quitSeen](engine::Scene&) { quitSeen = true; });
    // The caught signal is kept outside the object, so it is cleared here to keep it from reaching
    // the next pass or a later test.
    QuitSignals::Clear();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(runner.FramesRun(), 10u);
    EXPECT_TRUE(quitSeen);
  }
  const std::string out = Output();
  for (const char* name : {"SIGINT", "SIGTERM", "SIGHUP"}) {
    EXPECT_NE(out.find(std::string("10 frames, 1.00 s of game time; stopped by ") + name + "\n"),
              std::string::npos)
        << out;
  }
}

struct BadDataFolder {
  const char* name;
  const char* relative;  // the data folder, inside the test's folder
  // The end of the error line, without its line break.
  const char* says;
};

class HeadlessRunnerDataFolderTest : public HeadlessRunnerTest,
                                     public testing::WithParamInterface<BadDataFolder> {
 protected:
  // The child's exit status when its own setup fails. It must differ from any status Run is
  // expected to give, or a missing namespace would pass for a result of the run.
  static constexpr int kNoNamespace = 125;

  // The run's status, with what it wrote to stderr in `err`. Root writes into read-only folders,
  // so as root the run goes to a child process in a user namespace of its own: no user is mapped
  // into it, root's powers there reach no file outside, and the folder's permission bits hold.
  int RunWithoutPowers(std::string& err) {
    if (geteuid() != 0) {
      testing::internal::CaptureStderr();
      const int status = Run();
      err = testing::internal::GetCapturedStderr();
      return status;
    }
    const fs::path errFile = dir / "err.txt";
    const pid_t pid = fork();
    if (pid == 0) {
      const int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      // The checks run left to right and stop at the first failure, so stderr already goes to the
      // file when the namespace is made.
      if (fd < 0 || dup2(fd, STDERR_FILENO) < 0 || unshare(CLONE_NEWUSER) != 0) {
        _exit(kNoNamespace);
      }
      const int status = Run();
      // _exit does not flush stdio, so stderr is flushed by hand. A plain exit would run the test
      // program's exit handlers and flush buffers copied from the parent a second time.
      std::fflush(stderr);
      _exit(status);
    }
    // If waitpid never fills this in, -1 does not count as a normal exit, so the WIFEXITED check
    // below fails.
    int status = -1;
    EXPECT_GT(pid, 0);
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    err = ReadBytes(errFile);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), kNoNamespace)
        << "root needs a user namespace (unshare(CLONE_NEWUSER)) to meet a read-only folder";
    return WEXITSTATUS(status);
  }
};

TEST_P(HeadlessRunnerDataFolderTest, GivesTheRealReasonInOneLineAndStatusOne) {
  std::ofstream(dir / "a-file") << "not a folder";
  fs::create_directories(dir / "locked");
  // Read and execute let the owner list and enter the folder, but without write nothing can be
  // created in it.
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  options.dataDir = (dir / GetParam().relative).string();
  std::string err;
  const int status = RunWithoutPowers(err);
  // Given back before the checks, so the folder is writable again when the test's files are
  // cleared away.
  fs::permissions(dir / "locked", fs::perms::owner_all);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(err.starts_with("hexhold: cannot use the data folder " + options.dataDir + ": "))
      << err;
  EXPECT_TRUE(err.ends_with(std::string(GetParam().says) + "\n")) << err;
  // Together with the ends_with check, a count of one means the only line break is the last
  // character.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessRunnerDataFolderTest,
    testing::Values(BadDataFolder{"AFile", "a-file", "it is a file, not a folder"},
                    BadDataFolder{"InsideAFile", "a-file/data", "is a file, not a folder"},
                    BadDataFolder{"ReadOnly", "locked", "Permission denied"}),
    [](const testing::TestParamInfo<BadDataFolder>& test) { return test.param.name; });

}  // namespace

namespace {

// A new game: the loading bar, the tutorial's first step (the wood factory's tile east of the
// castle, bought with the coins a new player has) and its report.
TEST_F(HeadlessRunnerTest, VerboseReportsEachTutorialStepAsItFinishes) {
  // Frames of a sixtieth of a second follow the script's times more closely than the fixture's 0.1
  // s.
  options.dt = 1.0f / 60.0f;
  const std::filesystem::path script = dir / "east.txt";
  // The temporary stream closes at the end of the statement, so the script is complete on disk
  // before Run reads it. The ride lasts from 2.5 to 4.1 s, well inside the 8 s.
  std::ofstream(script) << "at 2.5 move 1 0.25 for 1.6\n";
  options.script = script.string();
  options.verbose = true;
  options.seconds = 8;
  ASSERT_EQ(Run(), 0);
  const std::string out = Output();
  EXPECT_NE(out.find("tutorial start"), std::string::npos) << out;
  EXPECT_NE(out.find("tutorial step 1 of 5 done: OpenHex"), std::string::npos) << out;
  EXPECT_EQ(out.find("tutorial step 2"), std::string::npos) << out;
}

}  // namespace

namespace {

// The shipped script plays a new game through the whole tutorial into the first day, in the
// runner as in the window.
TEST_F(HeadlessRunnerTest, TheShippedTutorialScriptPlaysEveryStepIntoDayOne) {
  options.dt = 1.0f / 60.0f;
  options.script = (std::filesystem::path(HEXHOLD_ASSET_DIR) / "scripts" / "tutorial.txt").string();
  options.verbose = true;
  options.seconds = 45;
  ASSERT_EQ(Run(), 0);
  const std::string out = Output();
  size_t at = 0;
  for (const char* line :
       {"tutorial step 1 of 5 done: OpenHex", "tutorial step 2 of 5 done: CollectResource",
        "tutorial step 3 of 5 done: OpenHex", "tutorial step 4 of 5 done: SaleOfResources",
        "tutorial step 5 of 5 done: Upgrade", "tutorial finished", "period start: day 1"}) {
    // Each search starts where the last line was found, which is what checks the order. The step
    // numbers keep the two OpenHex lines apart.
    at = out.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " missing or out of order in\n" << out;
  }
}

// A player's run keeps the ad layer's log lines to itself (the shipped ads/settings.json has
// isLog off); --verbose shows them.
TEST_F(HeadlessRunnerTest, TheAdLayersLogLinesShowOnlyWithVerbose) {
  for (const bool verbose : {false, true}) {
    SCOPED_TRACE(verbose ? "--verbose" : "a player's run");
    // Made anew in each pass, so the verbose pass cannot be satisfied by lines from the quiet one.
    engine::LogCapture log;
    options.verbose = verbose;
    options.seconds = 3;
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(log.Contains("orvan:::"), verbose);
  }
}

}  // namespace

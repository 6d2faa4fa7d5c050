#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/platform/FileKeyValueStore.h"
#include "app/platform/SaveTransfer.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

// POSIX leaves this declaration to the program. Handing it to posix_spawn gives the child the
// current variables, including changes made through the Environment class below.
extern char** environ;

namespace {

namespace fs = std::filesystem;

using testsupport::ReadBytes;

// The program run as a player runs it, its output caught in files of the test's folder.
class ProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Made());
    dir = folder_.Path();
    data = dir / "data";
  }

  // `blocked`: signals the program starts with blocked, as a parent may leave them.
  pid_t Start(std::vector<std::string> args, const sigset_t* blocked = nullptr,
              const std::string& program = HEXHOLD_PROGRAM) {
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (std::string& arg : args) {
      argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, (dir / "out.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, (dir / "err.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (blocked != nullptr) {
      posix_spawnattr_setsigmask(&attributes, blocked);
      posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    }
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ), 0);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    return pid;
  }
  // The exit status; -signal when a signal ended the program.
  static int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }
  int Run(std::vector<std::string> args) { return Wait(Start(std::move(args))); }
  std::string Out() const { return ReadBytes(dir / "out.txt"); }
  std::string Err() const { return ReadBytes(dir / "err.txt"); }

  // A long game after the tutorial, as fast as the machine allows.
  pid_t StartLongGame() {
    const fs::path save = fs::path(HEXHOLD_FIXTURE_DIR) / "saves" / "tutorial-complete.json";
    EXPECT_EQ(SaveTransfer::Import(data.string(), save.string()).exitCode, 0);
    return Start({"--headless", "--data-dir", data.string(), "--seconds", "10000000", "--dt", "0.1",
                  "--verbose", "--no-analytics"});
  }
  // Exports the save game the way a player would and gives its day count; 0 without one.
  int ExportedDays() {
    const fs::path file = dir / "exported.json";
    if (SaveTransfer::Export(data.string(), file.string()).exitCode != 0) {
      return 0;
    }
    std::smatch match;
    const std::string text = ReadBytes(file);
    const std::regex days(R"("<SurvivalDays>k__BackingField":(\d+))");
    return std::regex_search(text, match, days) ? std::stoi(match[1]) : 0;
  }
  // Waits until `said(output)` holds, looking every `step`, for two minutes at most (however
  // busy the machine is).
  template <typename Said>
  void WaitForOutput(Said said, std::chrono::milliseconds step) const {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!said(Out()) && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(step);
    }
  }
  static std::chrono::milliseconds RandomMoment(int from, int to) {
    std::random_device random;
    return std::chrono::milliseconds(std::uniform_int_distribution<int>(from, to)(random));
  }

  fs::path dir;
  fs::path data;

 private:
  testsupport::TempDir folder_{"hexhold-program"};
};

// The last number after `label` in the output; 0 when it never came.
int LastNumberAfter(const std::string& text, const std::string& label) {
  // Searches from the end, so with "day 1" and "day 2" printed the answer is 2. atoi stops at the
  // first character that is no digit and gives 0 when the output ends right after the label.
  const size_t at = text.rfind(label);
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + label.size());
}

TEST_F(ProgramTest, ATerminatedRunSavesFlushesItsOutputAndExitsZero) {
  const std::chrono::milliseconds moment = RandomMoment(300, 2500);
  SCOPED_TRACE("SIGTERM after " + std::to_string(moment.count()) + " ms");
  const pid_t pid = StartLongGame();
  std::this_thread::sleep_for(moment);
  kill(pid, SIGTERM);
  EXPECT_EQ(Wait(pid), 0) << Err();
  const std::string out = Out();
  EXPECT_NE(out.find("; stopped by SIGTERM\n"), std::string::npos) << out;
  const int summaryDay = LastNumberAfter(out, "summary: day ");
  EXPECT_GT(summaryDay, 0) << out;
  // The day printed in the summary must be the day in the save, which shows that the save made on
  // SIGTERM holds the final state.
  EXPECT_EQ(ExportedDays(), summaryDay);
}

// A quit signal sent before the program runs its first instruction (while the system is still
// inside the exec) would end it by the signal's default action; a parent that blocks the signal
// gets the documented answer instead: pending, it comes as soon as the game's handlers are in,
// and the run ends the normal way.
TEST_F(ProgramTest, AQuitSignalSentBeforeTheProgramRunsIsAnsweredOnceItDoes) {
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGTERM);
  const pid_t pid = Start({"--headless", "--data-dir", data.string(), "--seconds", "600", "--dt",
                           "0.1", "--verbose", "--no-analytics"},
                          &blocked);
  kill(pid, SIGTERM);
  EXPECT_EQ(Wait(pid), 0) << Err();
  EXPECT_NE(Out().find("; stopped by SIGTERM\n"), std::string::npos) << Out();
}

// Whether /proc/<pid>/status shows `signal` in the mask after `field` ("SigBlk:", "SigCgt:").
bool StatusShows(pid_t pid, const char* field, int signal) {
  std::istringstream status(ReadBytes("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field)) {
      const unsigned long long mask = std::stoull(line.substr(std::strlen(field)), nullptr, 16);
      return ((mask >> (signal - 1)) & 1U) != 0;
    }
  }
  return false;
}

// Waits until the program runs code of its own: the launcher has blocked `signal`, or the game
// has caught it. A signal that comes while the system is still inside the exec, before any
// instruction of the program ran, is not the program's to answer, and on a busy machine that
// moment can last. True when the signal was seen blocked.
bool WaitUntilItRuns(pid_t pid, int signal) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < giveUp) {
    if (StatusShows(pid, "SigBlk:", signal)) {
      return true;
    }
    if (StatusShows(pid, "SigCgt:", signal)) {
      return false;
    }
  }
  return false;
}

struct EarlySignalCase {
  int signal;
  int runs;
};

class ProgramEarlySignalTest : public ProgramTest,
                               public testing::WithParamInterface<EarlySignalCase> {};

// A quit signal in the program's first milliseconds, while the system still loads the game's
// libraries and before the game's own start-up, gets the same answer as one during play: the
// run ends the normal way and says which signal stopped it. Each run is sent its signal at a
// random moment of its first 5 ms; the command holds the signal blocked until the game's
// handlers are in (seen in the runs whose start is not missed while looking).
TEST_P(ProgramEarlySignalTest, IsAnsweredTheNormalWay) {
  const EarlySignalCase& c = GetParam();
  const std::string said = std::string("; stopped by SIG") + sigabbrev_np(c.signal) + "\n";
  std::random_device seed;
  std::mt19937 random(seed());
  bool seenBlocked = false;
  for (int run = 0; run < c.runs; ++run) {
    const auto moment =
        std::chrono::microseconds(std::uniform_int_distribution<int>(1, 5000)(random));
    SCOPED_TRACE("run " + std::to_string(run) + ": signal after " + std::to_string(moment.count()) +
                 " us");
    const pid_t pid = Start({"--headless", "--data-dir", data.string(), "--seconds", "600", "--dt",
                             "0.1", "--verbose", "--no-analytics"});
    seenBlocked = WaitUntilItRuns(pid, c.signal) || seenBlocked;
    std::this_thread::sleep_for(moment);
    kill(pid, c.signal);
    ASSERT_EQ(Wait(pid), 0) << Err();
    ASSERT_NE(Out().find(said), std::string::npos) << Out();
  }
  EXPECT_TRUE(seenBlocked) << "the signal was never blocked while the game's libraries loaded";
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramEarlySignalTest,
                         testing::Values(EarlySignalCase{SIGTERM, 40}, EarlySignalCase{SIGINT, 10},
                                         EarlySignalCase{SIGHUP, 10}),
                         [](const testing::TestParamInfo<EarlySignalCase>& test) {
                           return std::string(sigabbrev_np(test.param.signal));
                         });

// The command without the game program it starts (a broken install) says which file it could not
// start, and fails as a shell does for a command it cannot run.
TEST_F(ProgramTest, TheCommandWithoutItsGameProgramSaysWhichFileIsMissing) {
  const fs::path command = dir / "bin" / "hexhold";
  fs::create_directories(command.parent_path());
  fs::copy_file(HEXHOLD_PROGRAM, command);
  EXPECT_EQ(Wait(Start({"--version"}, nullptr, command.string())), 127);
  const fs::path program = dir / "bin" / ".." / "libexec" / "hexhold" / "hexhold";
  EXPECT_EQ(Err(), "hexhold: cannot start " + program.string() + ": No such file or directory\n");
}

// The day counts the save game held, in order, as a run's report tells them: each day's start
// autosaves its day; once an invasion is survived the day has moved on, and a timed autosave may
// hold it before the next start; a fall replaces the save with a new game's, on day 1.
std::vector<int> RecordedDays(const std::string& out) {
  std::vector<int> days;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (const int day = LastNumberAfter(line, "period start: day "); day > 0) {
      days.push_back(day);
    } else if (const int survived = LastNumberAfter(line, "invasion survived: day ");
               survived > 0) {
      days.push_back(survived + 1);
    } else if (line.find("fall after ") != std::string::npos) {
      days.push_back(1);
    }
  }
  return days;
}

TEST_F(ProgramTest, AKilledRunKeepsTheProgressOfItsLastAutosave) {
  const pid_t pid = StartLongGame();
  // Into the second day (however busy the machine is), then a random moment more.
  WaitForOutput(
      [](const std::string& out) { return LastNumberAfter(out, "period start: day ") >= 2; },
      std::chrono::milliseconds(20));
  const std::chrono::milliseconds moment = RandomMoment(0, 2000);
  SCOPED_TRACE("SIGKILL " + std::to_string(moment.count()) + " ms into the second day");
  std::this_thread::sleep_for(moment);
  kill(pid, SIGKILL);
  EXPECT_EQ(Wait(pid), -SIGKILL);
  // However far the game got (on a fast machine it may have fallen and begun anew), the store
  // holds one of the last records: the kill may fall between a line and its save, and a day that
  // moved on is saved by a timed autosave or the next start.
  const std::string out = Out();
  ASSERT_NE(out.find("period start: day 2\n"), std::string::npos) << out;
  const std::vector<int> recorded = RecordedDays(out);
  const std::vector<int> lastSaves(
      recorded.end() - std::min<std::ptrdiff_t>(std::ssize(recorded), 3), recorded.end());
  const int days = ExportedDays();
  EXPECT_NE(std::find(lastSaves.begin(), lastSaves.end(), days), lastSaves.end())
      << "exported day " << days << " after\n"
      << out.substr(out.size() - std::min<size_t>(out.size(), 600));
  EXPECT_EQ(FileKeyValueStore(data.string()).StartedFrom(), FileKeyValueStore::Origin::Loaded);
}

// A second SIGTERM while the program ends after the first (its summary printed, its exit under
// way) ends it at once with 128 + 15, as one during the save would: never by the signal's
// default action, which would say the program was killed.
TEST_F(ProgramTest, ASecondSignalDuringTheExitGetsTheSameAnswer) {
  const pid_t pid = StartLongGame();
  WaitForOutput(
      [](const std::string& out) { return LastNumberAfter(out, "period start: day ") >= 1; },
      std::chrono::milliseconds(20));
  kill(pid, SIGTERM);
  WaitForOutput([](const std::string& out) { return out.find("summary: ") != std::string::npos; },
                std::chrono::milliseconds(1));
  kill(pid, SIGTERM);
  const int status = Wait(pid);
  EXPECT_TRUE(status == 0 || status == 128 + SIGTERM) << status << "\n" << Err();
}

// A full disk: every save of the run fails, and the run says so at its end and fails.
TEST_F(ProgramTest, ARunWhoseEverySaveFailsSaysSoAndExitsNonZero) {
  // Files larger than 2 KB cannot be written by the program (its store takes more), as on a
  // disk that is full; an ignored SIGXFSZ and the limit are what the program inherits.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit full = old;
  full.rlim_cur = 2048;
  void (*oldSignal)(int) = signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &full);
  const pid_t pid =
      Start({"--headless", "--data-dir", data.string(), "--seconds", "5", "--no-analytics"});
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldSignal);
  EXPECT_EQ(Wait(pid), 1);
  const std::string err = Err();
  EXPECT_NE(err.find("hexhold: every save of this run failed (the last: not saved: cannot write "),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("File too large); its progress is not on disk\n"), std::string::npos) << err;

  EXPECT_EQ(Run({"--headless", "--data-dir", data.string(), "--seconds", "5", "--no-analytics"}), 0)
      << Err();
}

// An empty path is a wrong value, not the working folder or no flag at all.
TEST_F(ProgramTest, AnEmptyPathIsAWrongValue) {
  for (const char* flag : {"--data-dir", "--export-save"}) {
    EXPECT_EQ(Run({flag, "", "--headless", "--seconds", "1"}), 2) << flag;
    const std::string err = Err();
    EXPECT_EQ(err, std::string("hexhold: ") + flag +
                       " needs a file or folder name, got an empty value (see --help)\n");
  }
}

// Sets or removes environment variables for its lifetime.
class Environment {
 public:
  // A null value removes the variable. The old value is copied, because setenv may invalidate what
  // getenv returned; the name is kept as a pointer and must outlive this object, as literals do.
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old != nullptr ? std::optional<std::string>(old) : std::nullopt});
    value != nullptr ? setenv(name, value, 1) : unsetenv(name);
  }
  // Undoes the changes in reverse, so a variable set twice ends with its first value: unset, then
  // "1", then "2" goes back to "1" and then to unset.
  ~Environment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      it->second ? setenv(it->first, it->second->c_str(), 1) : unsetenv(it->first);
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(ProgramTest, WithoutADisplayTheDemoPlaysInATemporaryFolder) {
  const fs::path home = dir / "home";
  Environment environment;
  environment.Set("XDG_DATA_HOME", home.c_str());
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    environment.Set(name, nullptr);
  }
  EXPECT_EQ(Run({"--seconds", "5"}), 0) << Err();
  const std::string err = Err();
  EXPECT_NE(err.find("the demo plays in the temporary folder "), std::string::npos) << err;
  EXPECT_NE(err.find("the game keeps its files in " + (home / "hexhold").string()),
            std::string::npos)
      << err;
  EXPECT_FALSE(fs::exists(home / "hexhold" / FileKeyValueStore::kDefaultFileName));

  EXPECT_EQ(Run({"--screenshot", (dir / "shot.png").string()}), 1);
  EXPECT_FALSE(fs::exists(dir / "shot.png"));
  const std::string refused = Err();
  EXPECT_EQ(std::count(refused.begin(), refused.end(), '\n'), 1) << refused;
#ifdef HEXHOLD_PROGRAM_HAS_CLIENT
  EXPECT_NE(refused.find("--screenshot needs a display"), std::string::npos) << refused;
#else
  EXPECT_NE(
      refused.find("this build has no desktop client, so --screenshot cannot write a picture"),
      std::string::npos)
      << refused;
#endif
}

}  // namespace

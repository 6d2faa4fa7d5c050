// The headless fast-forward as a player runs it: the real `hexhold --headless` program, started
// afresh for every iteration (asset loading and the first frames included), playing 1,200 s of
// game time from a save past the tutorial on the shipped island. Reported as game seconds played
// per wall-clock second ("game_s_per_s"); run it on one core (`taskset -c N`) for the one-core
// figure.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/platform/FileKeyValueStore.h"

extern char** environ;

namespace {

constexpr double kGameSeconds = 1200;

// Runs the program with `args`, its output thrown away; its exit status, or -1.
int RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) {
    argv.push_back(const_cast<char*>(a.c_str()));
  }
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    return -1;
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return -1;
  }
  return WEXITSTATUS(status);
}

void HeadlessFastForward(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path data =
      fs::temp_directory_path() / ("hexhold-headless-bench-" + std::to_string(getpid()));
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(data);
    fs::create_directories(data);
    {
      FileKeyValueStore store(data.string());
      store.Set(
          "_playerSave",
          R"({"<TutorialStep>k__BackingField":99,"<IsTutorialComplite>k__BackingField":true})");
      store.Save();
    }
    state.ResumeTiming();
    const int status =
        RunProgram({HEXHOLD_PROGRAM, "--headless", "--no-analytics", "--data-dir", data.string(),
                    "--seconds", std::to_string(kGameSeconds), "--seed", "7"});
    if (status != 0) {
      state.SkipWithError("the headless run failed");
      break;
    }
  }
  fs::remove_all(data);
  state.counters["game_s_per_s"] =
      benchmark::Counter(kGameSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(HeadlessFastForward)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();

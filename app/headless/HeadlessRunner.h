#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

#include "app/headless/RunOptions.h"
#include "app/headless/RunRecording.h"

namespace engine {
class JoystickInput;
class Scene;
class UiEventSystem;
}  // namespace engine

// Plays the game without a window: loads and checks the assets (a bad folder: its messages and
// exit status 1), builds the game scene on the data directory's save game, and steps it at a
// fixed frame time, as fast as the processor allows, for --seconds of game time. On the way out
// the application quits, which writes the save game. --verbose prints one line per lifecycle
// event; a summary line ends every game run. A quit signal (see QuitSignals) ends the run early
// the same way: quit, save, flushed output, status 0.
//
// --record FILE writes the steps' inputs and the day hashes (RunRecording, DayHasher); --replay
// FILE plays them back from the recording's save and seed in a store of its own (the data
// folder's save is left alone) and fails naming the first day whose hash differs.
class HeadlessRunner {
 public:
  // Fills the scene before the first frame; an empty one plays the game from the asset folder.
  using Setup = std::function<void(engine::Scene&)>;
  // Runs after the last frame and the quit, while the scene still exists.
  using Finish = std::function<void(engine::Scene&)>;

  explicit HeadlessRunner(RunOptions options) : options_(std::move(options)) {}

  // Steers every frame, before the scene steps, after a script (the bot of --autoplay).
  using Driver = std::function<void(engine::JoystickInput&, engine::UiEventSystem&)>;
  void SetDriver(Driver driver) { driver_ = std::move(driver); }

  // Where the event lines and the summary go (stdout unless set).
  void SetOutput(std::FILE* out) { out_ = out; }

  // Returns the process exit status.
  int Run(const Setup& setup, const Finish& finish = nullptr);
  uint64_t FramesRun() const { return frames_; }

 private:
  int PlayGame();
  // The stick's input of step `step` from the recording (before the scene steps); its frame time.
  float Replay(uint64_t step, RunRecording::Cursor& cursor, engine::JoystickInput& joystick,
               engine::UiEventSystem& ui, engine::Scene& scene) const;
  // After a run: the recording written, or the replay's hashes checked. The exit status.
  int FinishRecording(const std::vector<DayHasher::Day>& days);

  RunOptions options_;
  std::FILE* out_ = stdout;
  Driver driver_;
  RunRecording recording_;            // being written (--record) or played back (--replay)
  std::function<glm::vec2()> stick_;  // the direction the hero's joystick gives now
  uint64_t frames_ = 0;
};

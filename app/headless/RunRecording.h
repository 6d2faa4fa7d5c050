#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "app/headless/DayHasher.h"

// A run's inputs step by step and its day hashes: what `--record FILE` writes and `--replay FILE`
// plays back. A step is one call of the scene's step: its frame time, the watcher's play speed, the
// stick's direction as the hero read it and the buttons clicked before it, by name. The save
// game the run began from and its seed are kept too, so a replay starts where the run did.
//
// The file is text, one item a line, written only where a value changes:
//   hexhold-recording 1
//   seed 7
//   save {...}                     the save game's text at the start (none: a new game)
//   dt STEP 0x1.111112p-6          frame time from this step on (floats in hexadecimal: exact)
//   speed STEP 0x1p+0              play speed (the window's 1x/2x/4x) from this step on
//   axis STEP X Y                  stick direction from this step on
//   click STEP NAME                a button clicked before this step
//   steps COUNT
//   day D hash H                   one per day (DayHasher)
class RunRecording {
 public:
  struct Change {
    uint64_t step = 0;
    float a = 0;
    float b = 0;
  };
  struct Click {
    uint64_t step = 0;
    std::string name;
  };

  uint64_t seed = 1;
  bool hasSave = false;
  std::string save;
  std::vector<Change> dts;
  std::vector<Change> speeds;
  std::vector<Change> axes;
  std::vector<Click> clicks;
  uint64_t steps = 0;
  std::vector<DayHasher::Day> days;

  // While recording: the step about to run.
  void AddStep(float dt, float speed, glm::vec2 axis);
  void AddClick(const std::string& name) { clicks.push_back({steps, name}); }

  // False with a reason when the file cannot be written or read, or is not a recording.
  bool Write(const std::string& path, std::string& error) const;
  static bool Read(const std::string& path, RunRecording& out, std::string& error);

  // Plays the steps back in order: the values of step `step` (call with 0, 1, 2, ...).
  class Cursor {
   public:
    explicit Cursor(const RunRecording& recording) : recording_(recording) {}
    // Moves to `step`; the clicks made before it are [FirstClick(), EndClick()).
    void Seek(uint64_t step);
    float Dt() const { return dt_; }
    float Speed() const { return speed_; }
    glm::vec2 Axis() const { return axis_; }
    size_t FirstClick() const { return firstClick_; }
    size_t EndClick() const { return endClick_; }

   private:
    const RunRecording& recording_;
    size_t dtAt_ = 0;
    size_t speedAt_ = 0;
    size_t axisAt_ = 0;
    size_t firstClick_ = 0;
    size_t endClick_ = 0;
    float dt_ = 0;
    float speed_ = 1;
    glm::vec2 axis_{0};
  };

  // The first day whose hash differs from `other`'s, or a day missing in either; -1 when all
  // agree. `line` says what differs.
  int FirstDifference(const std::vector<DayHasher::Day>& other, std::string& line) const;

 private:
  float lastDt_ = -1;
  float lastSpeed_ = -1;
  glm::vec2 lastAxis_{-2, -2};
};

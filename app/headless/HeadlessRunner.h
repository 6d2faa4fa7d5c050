#pragma once

#include <functional>

#include "headless/RunOptions.h"

namespace engine {
class Scene;
}

// Steps a scene at a fixed frame time, as fast as the processor allows, for a span of game time.
class HeadlessRunner {
 public:
  // Fills the scene before the first frame (the game's scene set-up).
  using Setup = std::function<void(engine::Scene&)>;

  explicit HeadlessRunner(RunOptions options) : options_(std::move(options)) {}

  // Returns the process exit status.
  int Run(const Setup& setup);
  uint64_t FramesRun() const { return frames_; }

 private:
  RunOptions options_;
  uint64_t frames_ = 0;
};

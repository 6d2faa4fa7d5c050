#include "headless/HeadlessRunner.h"

#include <cmath>
#include <cstdio>

#include "core/Random.h"
#include "scene/Scene.h"

int HeadlessRunner::Run(const Setup& setup) {
  engine::Random::Global().Seed(options_.seed);
  engine::Scene scene;
  if (setup) {
    setup(scene);
  }
  // Counted in frames, not game time, so a frozen time scale cannot run forever.
  const auto frames = static_cast<uint64_t>(std::ceil(options_.seconds / options_.dt - 1e-9));
  for (frames_ = 0; frames_ < frames; ++frames_) {
    scene.Step(options_.dt);
  }
  scene.ApplicationQuit();
  if (options_.verbose) {
    std::printf("headless run: %llu frames, %.2f s of game time\n", static_cast<unsigned long long>(frames_),
                scene.GetTime().GameTime());
  }
  return 0;
}

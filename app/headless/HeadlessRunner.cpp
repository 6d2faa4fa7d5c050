#include "headless/HeadlessRunner.h"

#include <cmath>
#include <cstdio>

#include "core/Random.h"
#include "headless/JoystickScript.h"
#include "input/JoystickInput.h"
#include "scene/Scene.h"

int HeadlessRunner::Run(const Setup& setup) {
  JoystickScript script;
  if (!options_.script.empty()) {
    std::string error;
    if (!JoystickScript::Load(options_.script, script, error)) {
      std::fprintf(stderr, "hexhold: %s\n", error.c_str());
      return 2;
    }
  }
  engine::Random::Global().Seed(options_.seed);
  engine::Scene scene;
  if (setup) {
    setup(scene);
  }
  // Counted in frames, not game time, so a frozen time scale cannot run forever.
  const auto frames = static_cast<uint64_t>(std::ceil(options_.seconds / options_.dt - 1e-9));
  engine::JoystickInput& joystick = scene.Service<engine::JoystickInput>();
  for (frames_ = 0; frames_ < frames; ++frames_) {
    script.Feed(joystick, scene.GetTime().GameTime());
    scene.Step(options_.dt);
  }
  scene.ApplicationQuit();
  if (options_.verbose) {
    std::printf("headless run: %llu frames, %.2f s of game time\n", static_cast<unsigned long long>(frames_),
                scene.GetTime().GameTime());
  }
  return 0;
}

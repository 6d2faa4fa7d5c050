#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/headless/HeadlessRunner.h"
#include "app/headless/RunOptions.h"

namespace engine {
class Scene;
struct PlatformServices;
}  // namespace engine

// The desktop client: opens the window, fills the scene through `setup` (the game from the asset
// folder and the data directory when none is given), then runs frames until the window closes,
// or, with --screenshot, renders --frames frames, writes the picture and stops.
//
// Each frame: window and input events; the movement axis; one scene step; the 3D view; the UI
// and overlays; the optional screenshot; the swap. Minimising the window or losing focus pauses
// the application (the scene stops and is told, sounds pause); getting it back resumes; closing
// the window quits (the scene is told first).
class ClientApp {
 public:
  using Setup = std::function<void(engine::Scene&, const engine::PlatformServices&)>;

  // What a measured run records (the render benchmark): one duration per frame, from the start
  // of one frame to the start of the next, and the OpenGL renderer.
  struct FrameRecord {
    std::vector<double> milliseconds;
    std::string renderer;
    // With a counter of the program's heap allocations, the allocations of each recorded frame.
    size_t (*allocationCounter)() = nullptr;
    std::vector<size_t> allocations;
    // CPU time of drawing the UI (the HUD and panels into ImGui's lists) in each recorded frame.
    std::vector<double> uiMilliseconds;
    // The last frame's draw calls of the scene and of the UI, and the scene's instances (what
    // the F3 overlay shows).
    int sceneDraws = 0;
    int uiDraws = 0;
    size_t instances = 0;
  };

  explicit ClientApp(RunOptions options) : options_(std::move(options)) {}

  // Runs --frames frames as fast as the machine allows (like a screenshot run, without the
  // picture unless --screenshot is given too) and records their times.
  void Record(FrameRecord* record) { record_ = record; }
  // Steers every frame before the scene steps (the bot of --autoplay).
  void Drive(HeadlessRunner::Driver driver) { driver_ = std::move(driver); }
  // Hears each step of the scene before it runs (--record).
  void WatchSteps(std::function<void(engine::Scene&, float)> watcher) {
    beforeStep_ = std::move(watcher);
  }

  // The exit status, or nothing when no display could be opened (the caller runs the headless
  // demo, or fails a screenshot run); the one line that says why is written then.
  std::optional<int> Run(const Setup& setup);

  // SDL's hints and subsystems as the client wants them (the browser's page starts them too);
  // false with SDL's reason when no display opens.
  static bool StartSdl(std::string& error);

 private:
  void ReportNoDisplay(const std::string& reason) const;
  std::optional<int> Open(const Setup& setup);

  RunOptions options_;
  FrameRecord* record_ = nullptr;
  HeadlessRunner::Driver driver_;
  std::function<void(engine::Scene&, float)> beforeStep_;
};

#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "app/client/ClientApp.h"
#include "app/client/ClientGraphicsSettings.h"
#include "app/client/ClientLanguageSettings.h"
#include "app/client/ClientSettings.h"
#include "app/client/DebugOverlay.h"
#include "app/client/DesktopAppInfo.h"
#include "app/client/FontAtlas.h"
#include "app/client/FrameLimiter.h"
#include "app/client/GamepadVibration.h"
#include "app/client/Gamepads.h"
#include "app/client/InputRouter.h"
#include "app/client/RenderView.h"
#include "app/client/SceneRenderer.h"
#include "app/client/SceneTarget.h"
#include "app/client/SdlAudioOutput.h"
#include "app/client/SdlScreenPower.h"
#include "app/client/SdlUrlOpener.h"
#include "app/client/SpeedControl.h"
#include "app/client/UiDrawer.h"
#include "app/client/VisualCollector.h"
#include "app/client/Window.h"
#include "app/client/WorldOverlay.h"
#include "app/headless/JoystickScript.h"
#include "engine/platform/PlatformServices.h"
#include "engine/scene/Scene.h"

union SDL_Event;

// One run of the desktop client, from the open window to the last frame (see ClientApp).
class ClientSession {
 public:
  ClientSession(const RunOptions& options, ClientApp::FrameRecord* record);
  void Drive(HeadlessRunner::Driver driver) { driver_ = std::move(driver); }
  // Runs right before each step of the scene, with its frame time (--record).
  using BeforeStep = std::function<void(engine::Scene&, float dt)>;
  void WatchSteps(BeforeStep watcher) { beforeStep_ = std::move(watcher); }
  ~ClientSession();
  ClientSession(const ClientSession&) = delete;
  ClientSession& operator=(const ClientSession&) = delete;

  // False when the window or the renderer cannot be made (the reason is logged).
  bool Open(const ClientApp::Setup& setup);
  // Runs frames until the window closes; the exit status.
  int Run();
  // One pass of Run's loop: the events, then a frame unless the window is minimised. False once
  // the session is over; then Finish() ends it (the scene is told, the window's settings kept)
  // and gives the exit status. The browser calls Step from its frame callback.
  bool Step();
  int Finish();
  // Every frame steps the game by 1/60 s, however long it took (the browser's tests play frame
  // by frame).
  void FixFrameTime() { fixedFrameTime_ = true; }
  int Frames() const { return frame_; }
  engine::Scene& Scene() { return *scene_; }

 private:
  using Clock = std::chrono::steady_clock;

  Window::Options WindowOptions() const;
  void HandleEvent(const SDL_Event& event);
  void HandleKey(const SDL_Event& event);
  void HandleWindowEvent(const SDL_Event& event);
  void SetPaused(bool paused);
  void Frame(float dt);
  void RenderUi(const RenderView& view);
  void TakeScreenshot(const std::string& path);
  void ChangeUiScale(float delta);
  void SendKeyToVideoMaker(const char* key);
  // The game again, in the language just chosen: the running one quits (and saves) first.
  void Rebuild();
  // A run of a fixed number of frames at a fixed frame time, for a picture or a measurement.
  bool FixedRun() const { return !options_.screenshot.empty() || record_ != nullptr; }

  RunOptions options_;
  ClientApp::FrameRecord* record_ = nullptr;
  std::string settingsPath_;
  ClientSettings settings_;
  ClientGraphicsSettings graphics_{settings_, settingsPath_};
  ClientLanguageSettings languages_{settings_, settingsPath_};
  ClientApp::Setup setup_;
  Window window_;
  bool imgui_ = false;
  FontAtlas fonts_;
  SceneRenderer renderer_;
  SceneTarget sceneTarget_;
  VisualCollector visuals_;
  UiDrawer ui_;
  DebugOverlay overlay_;
  DebugOverlay::Info info_;
  WorldOverlay worldOverlay_;
  SpeedControl speed_;
  engine::Ref<engine::SceneObject> adStrips_;  // the ad stand-in's strips, kept clear of
  const engine::Scene* stripsOf_ = nullptr;    // the scene they were looked for in
  Gamepads pads_;
  InputRouter input_{pads_};
  std::unique_ptr<SdlAudioOutput> audio_;
  DesktopAppInfo appInfo_;
  SdlUrlOpener urlOpener_;
  SdlScreenPower screenPower_;
  GamepadVibration vibration_{pads_};
  engine::PlatformServices services_;
  std::unique_ptr<engine::Scene> scene_;
  FrameLimiter limiter_;
  JoystickScript script_;
  bool scripted_ = false;
  HeadlessRunner::Driver driver_;
  BeforeStep beforeStep_;
  Clock::time_point started_ = Clock::now();
  Clock::time_point last_ = started_;           // the start of the last step
  Clock::time_point previousStart_ = started_;  // of the last frame recorded
  size_t previousAllocations_ = 0;
  bool fixedFrameTime_ = false;
  bool running_ = true;
  bool paused_ = false;
  bool minimized_ = false;
  bool showOverlay_ = false;
  bool screenshotRequested_ = false;
  int frame_ = 0;
  float uiMs_ = 0;  // CPU time of the last frame's UI drawing
  int exitCode_ = 0;
};

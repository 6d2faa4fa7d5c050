#include "app/client/ClientApp.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "app/client/ClientGame.h"
#include "app/client/ClientSession.h"
#include "engine/core/Log.h"

namespace {

// An X or Wayland display, or a video driver asked for by name.
bool DisplayNamed() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') {
      return true;
    }
  }
  return false;
}

// Without a display SDL falls back to drivers that draw nowhere; unless the player asked for one
// of those by name, that is no display.
bool RealDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool nowhere =
      driver == nullptr || std::string(driver) == "offscreen" || std::string(driver) == "dummy";
  return !nowhere || (asked != nullptr && std::string(asked) == driver);
}

}  // namespace

void ClientApp::ReportNoDisplay(const std::string& reason) const {
  if (options_.screenshot.empty()) {
    std::fprintf(stderr, "hexhold: %s; running the headless demo instead\n", reason.c_str());
  } else {
    std::fprintf(stderr,
                 "hexhold: --screenshot needs a display (%s); no picture was written to %s\n",
                 reason.c_str(), options_.screenshot.c_str());
  }
}

std::optional<int> ClientApp::Run(const Setup& setup) {
  if (!DisplayNamed()) {
    ReportNoDisplay("no display found");
    return std::nullopt;
  }
  if (setup) {
    return Open(setup);
  }
  // The game itself: its content is checked before any window opens.
  ClientGame game;
  if (!game.Load(options_)) {
    return 1;
  }
  if (options_.autoplay) {
    Drive([&game](engine::JoystickInput& input, engine::UiEventSystem& ui) {
      game.Drive(input, ui);
    });
  }
  if (!options_.record.empty()) {
    WatchSteps([&game](engine::Scene& scene, float dt) { game.Record(scene, dt); });
  }
  const std::optional<int> status =
      Open([&game](engine::Scene& scene, const engine::PlatformServices& services) {
        game.Build(scene, services);
      });
  if (status == 0 && !game.WriteRecording()) {
    return 1;
  }
  // A game whose progress is lost says so and fails.
  if (const std::string lost = game.NothingSaved(); status == 0 && !lost.empty()) {
    std::fprintf(stderr, "%s\n", lost.c_str());
    return 1;
  }
  return status;
}

bool ClientApp::StartSdl(std::string& error) {
  // Touches come as touches only, not also as a mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Quit signals are the program's own (QuitSignals), polled by the frame loop.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("cannot open a display: ") + SDL_GetError();
    SDL_Quit();
    return false;
  }
  return true;
}

std::optional<int> ClientApp::Open(const Setup& setup) {
  if (std::string error; !StartSdl(error)) {
    ReportNoDisplay(error);
    return std::nullopt;
  }
  if (!RealDisplay()) {
    ReportNoDisplay("no display found");
    SDL_Quit();
    return std::nullopt;
  }
  std::optional<int> status;
  {
    ClientSession session(options_, record_);
    session.Drive(driver_);
    session.WatchSteps(beforeStep_);
    if (session.Open(setup)) {
      status = session.Run();
    }
  }
  SDL_Quit();
  if (!status) {
    ReportNoDisplay("the window could not be opened");
  }
  return status;
}

#include "client/ClientApp.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "client/ClientGame.h"
#include "client/ClientSession.h"
#include "core/Log.h"

std::optional<int> ClientApp::Run(const Setup& setup) {
  if (setup) {
    return Open(setup);
  }
  // The game itself: its content is checked before any window opens.
  ClientGame game;
  if (!game.Load(options_)) {
    return 1;
  }
  return Open([&game](engine::Scene& scene, const engine::PlatformServices& services) {
    game.Build(scene, services);
  });
}

std::optional<int> ClientApp::Open(const Setup& setup) {
  // Touches come as touches only, not also as a mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    std::fprintf(stderr, "hexhold: cannot open a display (%s); running the headless demo instead\n",
                 SDL_GetError());
    SDL_Quit();
    return std::nullopt;
  }
  std::optional<int> status;
  {
    ClientSession session(options_, record_);
    if (session.Open(setup)) {
      status = session.Run();
    }
  }
  SDL_Quit();
  if (!status) {
    std::fputs("hexhold: the window could not be opened; running the headless demo instead\n",
               stderr);
  }
  return status;
}

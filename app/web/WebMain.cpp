// The browser build's program: reads the save folder from the browser, then runs the game from
// the browser's frame callback (see WebApp). The page (index.html) reaches the functions below.
#include <emscripten.h>

#include <memory>
#include <string>

#include "app/web/WebApp.h"
#include "app/web/WebPage.h"
#include "app/web/WebStorage.h"

namespace {

std::unique_ptr<WebApp> app;
int allowedFrames = 0;  // lockstep: asked for before the game started too

EM_JS(int, hexhold_query_has, (const char* name),
      { return new URLSearchParams(window.location.search).has(UTF8ToString(name)) ? 1 : 0; })

bool QueryHas(const char* name) {
  return hexhold_query_has(name) != 0;
}

void Frame() {
  if (!app->Frame()) {
    emscripten_cancel_main_loop();
  }
}

void StartGame() {
  WebApp::Options options;
  options.run = WebPage::Options();
  options.report = QueryHas("report");
  options.lockstep = QueryHas("lockstep");
  app = std::make_unique<WebApp>(options);
  app->AllowFrames(allowedFrames);
  if (!app->Start()) {
    return;
  }
  emscripten_set_main_loop(Frame, 0, 0);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void hexhold_page_hidden(int hidden) {
  if (app) {
    app->Hidden(hidden != 0);
  }
}

EMSCRIPTEN_KEEPALIVE void hexhold_allow_frames(int frames) {
  allowedFrames = frames;
  if (app) {
    app->AllowFrames(frames);
  }
}

EMSCRIPTEN_KEEPALIVE int hexhold_frames() {
  return app ? app->Frames() : 0;
}

// The button's middle in page pixels at out[0], out[1]; 0 when it is not on show.
EMSCRIPTEN_KEEPALIVE int hexhold_button_point(const char* name, float* out) {
  return app && app->ButtonPoint(name, out[0], out[1]) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE float hexhold_joystick_radius() {
  return app ? app->JoystickRadius() : 0;
}

// WebApp::Status(), valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* hexhold_status() {
  static std::string status;
  status = app ? app->Status() : "{}";
  return status.c_str();
}

}  // extern "C"

int main() {
  WebPage::Status("Reading the save", 0.9);
  WebStorage::Open(WebPage::kSaveDir, &StartGame);
  return 0;
}

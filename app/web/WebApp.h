#pragma once

#include <memory>
#include <string>

#include "app/client/ClientGame.h"
#include "app/client/ClientSession.h"
#include "app/headless/RunOptions.h"

class PaymentReporter;
class RunReporter;
namespace Common {
class GameSession;
}
namespace UserInterface {
class PromoPanelController;
}

// The game in the browser's page: the desktop client's session (window, renderer, UI, sound,
// input) stepped from the browser's frame callback, its saves kept by WebStorage, its event
// lines (the headless runner's reports) in the console when the page asks for them
// ("?report").
class WebApp {
 public:
  struct Options {
    RunOptions run;
    bool report = false;    // the run's event lines to the console ("?report")
    bool lockstep = false;  // frames only as the page allows, 1/60 s each ("?lockstep", tests)
  };

  explicit WebApp(Options options);
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  // Loads the game and opens the canvas; false when it cannot (the page says why).
  bool Start();
  // One frame of the browser's frame callback; false once the game is over.
  bool Frame();
  // The page went out of sight or came back: the game pauses (and saves) or goes on.
  void Hidden(bool hidden);

  // For the page's tests: frames may run up to `frames` in lockstep; the frames run; the middle
  // of the on-screen button named `name` in page pixels (false when none is on show); the
  // radius of the floating joystick in page pixels.
  void AllowFrames(int frames) { allowed_ = frames; }
  int Frames() const;
  bool ButtonPoint(const char* name, float& x, float& y);
  float JoystickRadius();
  // The game as a JSON object: frames run, whether the promo panel is on show, the day, the
  // open tiles, the coins, the tutorial steps done, where the hero stands on the ground (x and
  // z) and the name of the widget the keys or the gamepad picked ("" for none).
  std::string Status() const;

 private:
  std::string HeroPlace() const;
  std::string Selected() const;

  Options options_;
  ClientGame game_;
  std::unique_ptr<ClientSession> session_;
  std::unique_ptr<RunReporter> reporter_;
  std::unique_ptr<PaymentReporter> payments_;
  const UserInterface::PromoPanelController* promo_ = nullptr;
  Common::GameSession* gameSession_ = nullptr;
  bool shown_ = false;
  int allowed_ = 0;
};

#pragma once

#include <cstddef>
#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class JoystickInput;
class Time;
class UiEventSystem;
}  // namespace engine

// Scripted joystick input for the headless runner (`hexhold --headless --script FILE`) and for
// tests: what a player's stick and finger do, at seconds of game time from the start of the run.
//
// One command a line; blank lines and everything after '#' are ignored:
//   at <t> move <x> <y>              hold the stick at (x, y), x right, y up (cut to length 1)
//   at <t> move <x> <y> for <d>      the same for d seconds, then let go
//   at <t> stop                      let go of the stick
//   at <t> down <px> <py>            a finger touches the screen at pixel (px, py), y down
//   at <t> drag <px> <py>            the finger moves there
//   at <t> up                        the finger lifts
//   at <t> click <name>              a tap on the on-screen button, toggle or slider whose
//                                    object is named so (e.g. PlayAgainButton)
//   at <t> click <name> within <w>   the same, waiting at most w seconds (10 by default)
// Times are seconds (>= 0, any order: commands run in time order, lines of equal time in file
// order). Example, riding north for three seconds half a second in:
//   at 0.5 move 0 1 for 3
//
// A click waits for its element: when its time comes and the element is not on the screen yet
// (or is covered, or cannot be pressed), the script holds there, trying every frame, and what
// comes after it runs as much later as it waited. One that does not come within its wait is
// written to the log ("... never came ...") and the script goes on as written (so a click that
// may find nothing is given a short wait). A click on an element the run will never show (an
// ad's button in a run without ads: see LeaveOut) is passed over at once with one line, and the
// script goes on as written.
//
// The script's clock is the game's time, which stands still while an ad holds the game; the
// clock runs on at the real rate then, so a script can close the ad that stopped the game.
class JoystickScript {
 public:
  enum class Kind { Move, Stop, Down, Drag, Up, Click };
  struct Command {
    double at = 0;
    Kind kind = Kind::Stop;
    glm::vec2 value{0, 0};
    double duration = -1;  // Move: < 0 holds until the next move or stop
    int line = 0;
    std::string target;        // Click: the element's name
    double wait = kClickWait;  // Click: how long it may wait for its element
  };
  static constexpr double kClickWait = 10;

  // On a bad line `error` names the line and what is wrong, and the script is left empty.
  static bool Parse(const std::string& text, JoystickScript& out, std::string& error);
  static bool Load(const std::string& path, JoystickScript& out, std::string& error);

  // Sends what is due by game time `now`: the commands whose time has come, once each, then the
  // stick's present direction (every frame, as a live stick would). Clicks go to `ui`; a click
  // that finds no such element on the screen is logged and the script goes on.
  void Feed(engine::JoystickInput& input, double now, engine::UiEventSystem* ui = nullptr);
  // The same on the script's clock: the game's time plus the real time of the frames in which
  // it stood still (a frame counts at most 0.1 s, as the game's own do).
  void Feed(engine::JoystickInput& input, const engine::Time& time,
            engine::UiEventSystem* ui = nullptr);

  // Elements this run never shows, and why ("ads are off"): clicks on them are passed over at
  // once instead of waiting for them.
  void LeaveOut(std::span<const std::string_view> names, std::string why);

  const std::vector<Command>& Commands() const { return commands_; }
  bool Finished() const { return next_ >= commands_.size(); }
  const glm::vec2& Stick() const { return stick_; }

 private:
  static bool ParseLine(const std::string& line, int number, std::vector<Command>& out,
                        std::string& error);
  // False while the click should be tried again next frame.
  bool Click(const Command& c, double now, engine::UiEventSystem* ui);

  std::vector<Command> commands_;
  std::vector<std::string> leftOut_;
  std::string leftOutWhy_;
  size_t next_ = 0;
  glm::vec2 stick_{0, 0};
  double stickUntil_ = -1;    // < 0: held until changed
  double shift_ = 0;          // how much later than written the commands run (clicks waited)
  double waitingSince_ = -1;  // when the click at `next_` first found no element; < 0: none
  double standing_ = 0;       // real seconds the game's time stood still
  double lastGameTime_ = -1;
};
